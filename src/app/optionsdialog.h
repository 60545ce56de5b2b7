#pragma once
// The options dialog and the language pack of the running program,
// connected to the main window.
#include <QString>
#include <memory>
#include <optional>

class IniDocument;
class LanguageService;
class SettingsFile;
class TForm2;
class TQuillbeck;

// The pack this run starts with: by the user's language, the stored choice
// and "-L PATH" (given).
QString startLanguagePath(const IniDocument& settings, const std::optional<QString>& given);

// Creates the dialog, which applies the language pack to the window and
// itself and reads the options; makes its values the window's, applies the
// style and binds "Optionen" to it.
std::unique_ptr<TForm2> createOptionsDialog(TQuillbeck& window, SettingsFile& settings, LanguageService& languages);

// The address the CD-database page asked for: in effect for the window and
// the dialog, and written to the settings file at once.
void storeCddbEmail(TQuillbeck& window, TForm2& form, SettingsFile& settings, const QString& address);
