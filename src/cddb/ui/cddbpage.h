#pragma once
// The page "CDDB/Datei -> Name" (TabSheet5): the group "Cddb -> Name" looks
// the selected album up in the CD database and names its files, folder and
// tags; the group "Datei -> Name" takes the names from a list, SFV or CDDB
// file.
#include "cddb/cddblookup.h"

#include <QWidget>
#include <functional>

class PageHost;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Tcddbauswahl;
struct AlbumNamingJob;

class CddbPage : public QWidget {
    Q_OBJECT
public:
    explicit CddbPage(PageHost& host, QWidget* parent = nullptr);

    // "Benenne Album": a look-up starting on the first server.
    void Button2Clickfirst();
    // "Benenne Dateien": names from the file the user picks.
    void openButton6Click();
    // Names the selection from a source file (what the open dialog picked).
    void nameFromFile(const QString& path);
    Tcddbauswahl& choiceDialog() { return *auswahl_; }
    // For tests: every step waits at most this long for a server.
    void setTimeoutMs(int ms) { timeoutMs_ = ms; }
    // Keeps the address the user gave when the options still held the
    // placeholder (the main window puts it into its options).
    void setEmailStore(std::function<void(const QString&)> store) { storeEmail_ = std::move(store); }
    // The first server's port is not kept in the settings; a session may set it.
    void setFirstServerPort(const QString& port) { firstPort_ = port; }

private:
    void buildControls();
    void lookup(bool onSecondServer);
    QStringList albumSelection();
    std::optional<CddbLookupConfig> lookupConfig();
    void applyEntry(const QString& entry, const QString& matchTitle, const QString& category,
                    const QStringList& selection);
    AlbumNamingJob albumJob() const;

    PageHost& host_;
    Tcddbauswahl* auswahl_ = nullptr;
    QRadioButton* fromFiles_ = nullptr;
    QRadioButton* fromCd_ = nullptr;
    QRadioButton* fixedId_ = nullptr;
    QComboBox* drives_ = nullptr;
    QLineEdit* genre_ = nullptr;
    QLineEdit* id_ = nullptr;
    QCheckBox* renamedir_ = nullptr;
    QCheckBox* directtag_ = nullptr;
    QCheckBox* compilation_ = nullptr;
    QLineEdit* year_ = nullptr;
    QComboBox* tagGenre_ = nullptr;
    QComboBox* comment_ = nullptr;
    QPushButton* benenneAlbum_ = nullptr;
    QRadioButton* plainText_ = nullptr;
    QRadioButton* cddbFile_ = nullptr;
    QRadioButton* sfvFile_ = nullptr;
    QString sessionEmail_; // asked for when the options still hold the placeholder
    int timeoutMs_ = 30000;
    QString firstPort_;
    std::function<void(const QString&)> storeEmail_;
};
