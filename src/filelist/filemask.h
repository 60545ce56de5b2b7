#pragma once
// A file mask of the file list: "*" and "?" wildcards and [sets], letters'
// case ignored. "*.*" and "*" match every name.
#include <QRegularExpression>
#include <QString>

class FileMask {
public:
    explicit FileMask(const QString& mask = QStringLiteral("*"));
    bool matches(const QString& name) const;
    const QString& text() const { return mask_; }

private:
    QString mask_;
    bool all_ = false;
    QString suffix_; // set for the common "*.ext" masks, matched without a regex
    QRegularExpression re_;
};

// The mask of a filter-box text: the text up to its first blank ("*.mp3 (Mp3's)" gives "*.mp3").
QString maskOfFilterText(const QString& text);
