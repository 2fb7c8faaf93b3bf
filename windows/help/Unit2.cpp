#include "help/Unit2.h"

#include "app/Appearance.h"
#include "app/Placement.h"
#include "common/Language.h"

#include <QHideEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

TForm2::TForm2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
    setObjectName("Form2");
    setWindowModality(Qt::ApplicationModal);
    UseButtonFaceBackground(*this);

    // The controls keep their places and sizes; a smaller window scrolls over them.
    auto* scrolling = new QScrollArea(this);
    scrolling->setFrameShape(QFrame::NoFrame);
    scrolling->setFocusPolicy(Qt::NoFocus); // only the text and Close take the focus
    scrolling->setWidgetResizable(false);
    auto* content = new QWidget;
    content->setFixedSize(kExtent);
    UseButtonFaceBackground(*content);
    scrolling->setWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrolling);

    mmo1 = new QTextEdit(content);
    mmo1->setObjectName("mmo1");
    mmo1->setGeometry(8, 8, 553, 369);
    mmo1->setAcceptRichText(false);
    mmo1->setLineWrapMode(QTextEdit::WidgetWidth);
    mmo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mmo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mmo1->setTabChangesFocus(true);

    btn1 = new QPushButton(content);
    btn1->setObjectName("btn1");
    btn1->setGeometry(248, 392, 75, 25);
    btn1->setAutoDefault(true); // Enter presses it while it has the focus
    connect(btn1, &QPushButton::clicked, this, &TForm2::btn1Click);
    setTabOrder(mmo1, btn1);
    focusOnShow_ = btn1;
    Retranslate();
    connect(&TLanguageChoice::Instance(), &TLanguageChoice::changed, this, &TForm2::Retranslate);
}

void TForm2::Retranslate() {
    using application::TText;
    setWindowTitle(Tr(TText::HelpCaption));
    btn1->setText(Tr(TText::Close));
    mmo1->setPlainText(Tr(TText::HelpText));
    // Lines as tall as the layout's 13-pixel text, not the CJK face's taller default, so the
    // whole text, credits included, fits the box; new lines typed in keep that height.
    QTextBlockFormat lineHeight;
    lineHeight.setLineHeight(13, QTextBlockFormat::FixedHeight);
    QTextCursor everything(mmo1->document());
    everything.select(QTextCursor::Document);
    everything.mergeBlockFormat(lineHeight);
    mmo1->document()->clearUndoRedoStacks(); // the line height is part of the text, not an edit
}

void TForm2::ShowModal() {
    if (!shownBefore_) {
        shownBefore_ = true;
        // A resizable frame may differ from the main window's fixed one: ask for this window's.
        const QMargins frame = ExpectedFrameMargins(*this);
        setGeometry(CentredOnScreen(QSize(kOuterWidth, kOuterHeight).shrunkBy(frame), frame));
    }
    if (focusOnShow_)
        focusOnShow_->setFocus();
    exec();
}

void TForm2::btn1Click() {
    close();
}

void TForm2::hideEvent(QHideEvent* event) {
    // Hiding may move the focus on; remember where it was for the next showing. Minimising
    // (a spontaneous hide) is not a close.
    if (!event->spontaneous())
        focusOnShow_ = focusWidget();
    QDialog::hideEvent(event);
}

void TForm2::keyPressEvent(QKeyEvent* event) {
    // A dialog closes on Esc by default; this window does not.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
