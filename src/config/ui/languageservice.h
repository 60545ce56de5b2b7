#pragma once
// The language pack in effect for the run and the windows it reaches: the
// windows that exist get it when it changes, and every window shown later
// gets it at its first showing.
#include "config/languagepack.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

class LanguageService : public QObject {
    Q_OBJECT
public:
    explicit LanguageService(QObject* parent = nullptr);
    ~LanguageService() override;

    const QString& path() const { return path_; }
    // Sets the path without applying anything ("keine" keeps the pack in effect).
    void setPath(const QString& path) { path_ = path; }

    // The message table of the main window takes the pack's "StrHolder1.Strings".
    void setMessageSink(QWidget* window, std::function<void(const QStringList&)> sink);

    // Applies the pack at path() to the windows in this order, then to every
    // other window that has a section in it; nothing when the file is missing
    // or no version 2 pack. Returns the message that stopped the applying.
    QString apply(const QList<QWidget*>& windows);
    // Applies the pack in effect to one window.
    QString applyTo(QWidget* window);

    // Where a stopped applying is reported (a message box in the program).
    void setErrorSink(std::function<void(const QString&)> sink) { error_ = std::move(sink); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString applyPack(const langpack::LanguagePack& pack, QWidget* window);

    QString path_;
    QPointer<QWidget> messageWindow_;
    std::function<void(const QStringList&)> messages_;
    std::function<void(const QString&)> error_;
};
