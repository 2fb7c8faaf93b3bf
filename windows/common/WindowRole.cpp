#include "common/WindowRole.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace {

constexpr char kWindowRole[] = "tarvikWindowRole";

// Asked with each class name from the most derived up; only our own windows carry the mark,
// so menus and Qt's other windows keep their interfaces.
QAccessibleInterface* WindowInterface(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || !widget->isWindow() || !widget->property(kWindowRole).toBool())
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

} // namespace

void AnnounceAsWindow(QWidget& window) {
    window.setProperty(kWindowRole, true);
    QAccessible::installFactory(WindowInterface); // a second install is ignored
}
