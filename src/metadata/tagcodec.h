#pragma once
// The code page of ID3v1 and Lyrics3 texts. Windows-1252 goes through our
// own table; the others through the system's converter.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class TagCodec {
public:
    // Windows-1252.
    TagCodec() = default;
    // The code pages offered, Windows-1252 first (tagoptions::codePageNames).
    static QStringList names();
    // The code page of that name (any case), when it is offered and the
    // system converts it.
    static std::optional<TagCodec> byName(const QString& name);

    const QString& name() const { return name_; }
    bool isCp1252() const { return system_.isEmpty(); }

    void decodeInto(QString& out, const char* data, qsizetype size) const;
    QString decode(const QByteArray& bytes) const;
    // A character the code page cannot hold becomes '?'; lossy is then set.
    QByteArray encode(const QString& text, bool* lossy = nullptr) const;
    // The same, cut to at most width bytes and never inside a character.
    QByteArray encodeField(const QString& text, qsizetype width, bool* lossy = nullptr) const;

    bool operator==(const TagCodec& o) const { return name_ == o.name_; }

private:
    QString name_ = QStringLiteral("Windows-1252");
    QByteArray system_; // the converter's name; empty for our own table
    bool doubleByte_ = false;
};
