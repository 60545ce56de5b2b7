#pragma once
// Expression scripts: a Von pattern cuts a name into labelled pieces at
// literal separators ('%n - %a - %t'), a Nach pattern builds the new name
// from them ('%a - %t'), and an action line runs before ("Quelle") or after
// ("Ergebnis") the patterns.
#include "rename/actionline.h"

#include <QList>
#include <QString>

namespace renaming {

// One captured piece: the letter after "%" and the text it took.
struct Texpstrarr {
    QChar letter; // null for the entry of a "%" that ends the pattern
    QString text;
};

// The script as the tab (and an .oxn file) holds it.
struct ExpressionScript {
    QString von;
    QString nach;
    QString actions;
    bool quelle = false; // the action line runs on the old name; else on the result ("Ergebnis")
};

// At most this many pieces are captured; further placeholders are ignored.
inline constexpr int kMaxCaptures = 100;

// The pieces of name (extension included) under the Von pattern.
QList<Texpstrarr> captureVon(const QString& name, const QString& von);
// The Nach pattern with each "%" + letter replaced by the first piece with
// that letter (nothing when there is none).
QString buildNach(const QString& nach, const QList<Texpstrarr>& pieces);

// A script read once for many names.
class CompiledScript {
public:
    CompiledScript() = default;
    CompiledScript(const ExpressionScript& script, const ScriptContext& context);

    const ActionLine& actionLine() const { return actions_; }
    // The new name for an entry's name (a folder's result never gets an
    // extension). Not valid when a regexp command gave up on this name.
    RegexResult apply(const QString& name, bool isFolder) const;

private:
    ExpressionScript script_;
    ActionLine actions_;
    bool patternsGiven_ = false; // von or nach is not empty
};

// One call for one name (the script is read each time).
QString applyExpression(const QString& name, bool isFolder, const ExpressionScript& script,
                        const ScriptContext& context);

} // namespace renaming
