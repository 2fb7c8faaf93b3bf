/*
 * Prepares a window for a test by filling its named entries and waiting until it is shown and
 * active.
 */
#include "WindowSetUp.h"

#include <QLineEdit>
#include <QTest>
#include <utility>

void FillEntries(QWidget& form, const Entries& entries) {
    const std::pair<const char*, const QString&> texts[] = {
        {"edt1", entries.holding},    {"edt5", entries.detent},       {"edt6", entries.stepAngle},
        {"edt4", entries.frequency},  {"edt2", entries.timeConstant}, {"edt3", entries.plateaus},
        {"edt7", entries.microsteps}, {"edt8", entries.macro},
    };
    for (const auto& [name, text] : texts) {
        auto* entry = form.findChild<QLineEdit*>(name);
        // A name that is not found aborts the test run here instead of leaving an entry unfilled.
        if (entry == nullptr)
            qFatal("no entry %s", name);
        entry->setText(text);
    }
}

bool WaitUntilActive(QWidget& window) {
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    // Activation is asked for only once the window is exposed; either wait gives false when it
    // times out.
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}
