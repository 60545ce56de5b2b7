#pragma once
// What each key of the section "options" means to the user: the caption it
// has in the options dialog and the page it is on, in German as the dialog
// shows it and in English as the English pack has it. Keys are named after
// controls ("CheckBox3_Checked", "Edit1_Text"), which says nothing to a
// reader of the settings file or of "mp3quillbeck-cli options".
#include <QString>
#include <QStringList>
#include <vector>

struct OptionCaption {
    QString key;           // as stored, such as "CheckBox3_Checked"
    QString captionObject; // the dialog's control that shows the caption (the option's own or its label)
    QString german;        // the caption as the dialog shows it
    int page = 0;          // index of the dialog's page
};

// Every key of optionsstore::keys(), in its order.
const std::vector<OptionCaption>& optionCaptions();
// The German titles of the dialog's pages, in order.
const QStringList& optionPageTitles();

struct OptionCaptionTexts {
    QString caption;
    QString page;
};
// The captions and pages of optionCaptions() in English, in its order: the
// English pack's texts where it has one (the pack looked up in
// packFolders), else the German, as the dialog with that pack shows them.
std::vector<OptionCaptionTexts> englishCaptions(const QStringList& packFolders);
