#pragma once

#include <QDialog>
#include <map>
#include <string>
#include <string_view>

class QComboBox;
class QLabel;
class QLineEdit;

// The texts of the options that shape the ramp itself, by input key: a text the user left blank
// is not there, and the ramp takes the option's default.
using TShapeTexts = std::map<std::string_view, std::string>;

// The shape as the dialog holds it: the profile by its word, blanks around it dropped, and none
// for the exponential; a text that names no profile stays as given, for the calculation to
// refuse.
TShapeTexts NormalisedShape(TShapeTexts shape);

// The ramp's shape beside the main window's entries: the profile, the start speed and the
// acceleration, as the table of inputs lists them. The acceleration means something to a linear
// or S-curve ramp only, and takes no text for the exponential.
class TProfileDialog final : public QDialog {
    Q_OBJECT

public:
    TProfileDialog(const TShapeTexts& texts, QWidget* parent);

    // What the dialog holds now, normalised: each text given.
    TShapeTexts Texts() const;

private:
    void Retranslate();
    void FollowProfile();

    QComboBox* profile_ = nullptr;
    std::map<std::string_view, QLineEdit*> numbers_;
    std::map<std::string_view, QLabel*> labels_;
    QLabel* note_ = nullptr;
};
