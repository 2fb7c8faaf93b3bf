/*
 * Edits the options that shape a ramp, in a form built from the table of inputs: a choice becomes
 * a combo box, anything else a line edit. The constructor fills the fields from the given texts,
 * and Texts reads them back through NormalisedShape, so equal shapes come out in one form. The
 * maps from input key to label and to line edit tie the parts together: Retranslate and
 * FollowProfile find their widgets there, so both run only once the rows exist.
 */
#include "main/ProfileDialog.h"

#include "app/Appearance.h"
#include "application/Wording.h"
#include "common/Language.h"
#include "formats/Inputs.h"
#include "ramp/RampProfile.h"
#include "ramp/Trim.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

using application::TText;

constexpr std::string_view kProfileKey = "profile";
constexpr std::string_view kAccelerationKey = "acceleration";

QString Key(std::string_view key) {
    return QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
}

} // namespace

TShapeTexts NormalisedShape(TShapeTexts shape) {
    const auto profile = shape.find(kProfileKey);
    if (profile == shape.end())
        return shape;
    // A word that ReadProfile does not know gives no value and skips this block, so the text stays
    // as it came.
    if (const std::optional<ramp::TProfile> named = ramp::ReadProfile(profile->second)) {
        if (*named == ramp::TProfile::Exponential)
            shape.erase(profile);
        else
            profile->second = ramp::ProfileName(*named);
    }
    return shape;
}

TProfileDialog::TProfileDialog(const TShapeTexts& texts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName("ProfileDialog");
    setWindowModality(Qt::ApplicationModal);
    UseButtonFaceBackground(*this);
    auto* form = new QFormLayout;
    const auto given = [&texts](std::string_view key) {
        const auto found = texts.find(key);
        return found != texts.end() ? QString::fromStdString(found->second) : QString();
    };
    for (const formats::TInput& input : formats::ShapeOptions()) {
        auto* label = new QLabel(this);
        // Kept without a text for now; Retranslate names each label by its key, here and at every
        // change of language.
        labels_[input.Key] = label;
        QWidget* field = nullptr;
        if (input.Kind == formats::TInputKind::Choice) {
            profile_ = new QComboBox(this);
            std::string_view words = input.Choices;
            // Takes one word off the front each time. With "a|b", the first pass adds "a" and
            // drops two characters, bar included; the second finds no bar, adds "b", and the min
            // keeps the drop to the one character left.
            while (!words.empty()) {
                const std::string_view word = words.substr(0, words.find('|'));
                // The item's data is the word itself, and its visible text is set by Retranslate.
                // Reading the data keeps the result the same in any language.
                profile_->addItem(QString(), Key(word));
                words.remove_prefix(std::min(words.size(), word.size() + 1));
            }
            // A word that names no profile is kept as an item of its own, so that OK keeps it.
            const QString word = given(input.Key);
            if (!word.isEmpty() && profile_->findData(word) < 0)
                profile_->addItem(word, word);
            // findData gives -1 when there is no profile text; the max turns that into 0, the
            // first choice.
            profile_->setCurrentIndex(std::max(profile_->findData(word), 0));
            // Connected only after the items and the index are set: FollowProfile looks up the
            // acceleration's widgets with at(), which throws while their row is not yet built.
            connect(profile_, &QComboBox::currentIndexChanged, this,
                    &TProfileDialog::FollowProfile);
            field = profile_;
        } else {
            auto* number = new QLineEdit(given(input.Key), this);
            numbers_[input.Key] = number;
            field = number;
        }
        field->setObjectName(Key(input.Key));
        label->setBuddy(field);
        auto* row = new QHBoxLayout;
        row->addWidget(field, 1);
        // Screen readers describe a field by its unit, as the main window's entries.
        if (const std::string_view unit = application::InputUnit(input.Key, WindowLanguage());
            !unit.empty()) {
            row->addWidget(new QLabel(Utf8(unit), this));
            field->setAccessibleDescription(Utf8(unit));
        }
        form->addRow(label, row);
    }
    note_ = new QLabel(this);
    note_->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note_);
    layout->addWidget(buttons);
    setMinimumWidth(420);
    // Retranslate fills in the labels and items, blank so far. FollowProfile has to be called once
    // by hand, for the starting index was set before its signal was connected.
    Retranslate();
    FollowProfile();
    connect(&TLanguageChoice::Instance(), &TLanguageChoice::changed, this,
            &TProfileDialog::Retranslate);
}

TShapeTexts TProfileDialog::Texts() const {
    TShapeTexts texts;
    const std::string profile = profile_->currentData().toString().toStdString();
    // Stored for the exponential too; NormalisedShape takes it out again at the end.
    texts[kProfileKey] = profile;
    // An unknown word reads as no profile, which is unequal to the exponential, so its
    // acceleration is kept.
    const bool exponential = ramp::ReadProfile(profile) == ramp::TProfile::Exponential;
    for (const auto& [key, number] : numbers_) {
        const std::string text = number->text().toStdString();
        // Blank as the calculation reads blanks: a full-width space is a text, and faults.
        if (!ramp::TrimBlanks(text).empty() && !(exponential && key == kAccelerationKey))
            texts[key] = text;
    }
    return NormalisedShape(std::move(texts));
}

void TProfileDialog::Retranslate() {
    const application::TLanguage language = WindowLanguage();
    setWindowTitle(Tr(TText::LabelProfile));
    for (const auto& [key, label] : labels_)
        label->setText(Utf8(application::InputName(key, language)));
    for (int i = 0; i < profile_->count(); ++i)
        profile_->setItemText(
            i, Utf8(application::ChoiceName(
                   kProfileKey, profile_->itemData(i).toString().toStdString(), language)));
    // A placeholder is no part of text(), so a field showing one still counts as blank in Texts.
    for (const auto& [key, number] : numbers_)
        number->setPlaceholderText(key == kAccelerationKey ? Tr(TText::ProfileModelAcceleration)
                                                           : QStringLiteral("0"));
    note_->setText(Tr(TText::ProfileNote));
}

void TProfileDialog::FollowProfile() {
    const bool exponential = ramp::ReadProfile(profile_->currentData().toString().toStdString()) ==
                             ramp::TProfile::Exponential;
    // Only the enabled state changes, for field and label together; the text typed in stays.
    numbers_.at(kAccelerationKey)->setEnabled(!exponential);
    labels_.at(kAccelerationKey)->setEnabled(!exponential);
}
