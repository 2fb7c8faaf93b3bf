#pragma once

#include <QDialog>
#include <QPointer>

class QTextEdit;
class QPushButton;

// The help window: explains the parameters. Built once, hidden between showings, so the
// user's edits of its text, its size and its place last until the program ends.
class TForm2 final : public QDialog {
    Q_OBJECT

public:
    static constexpr int kOuterWidth = 579;
    static constexpr int kOuterHeight = 458;
    static constexpr QSize kExtent{561, 417}; // the controls' extent; smaller scrolls

    explicit TForm2(QWidget* parent = nullptr);

    // Shows the window modal to the whole application until it is closed.
    void ShowModal();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void btn1Click();
    // The caption, the text and Close in the windows' language; a text the user edited is
    // replaced by the text in the new language.
    void Retranslate();

    QTextEdit* mmo1;
    QPushButton* btn1;
    bool shownBefore_ = false;
    QPointer<QWidget> focusOnShow_; // Close at first, then whatever had the focus last
};
