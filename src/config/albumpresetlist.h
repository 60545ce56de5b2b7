#pragma once
// The album presets while the options dialog edits them: a working copy of
// the list with the one preset the nine fields belong to. Nothing reaches
// the settings file until the dialog's OK writes presets().
#include "config/name2tag.h"

#include <QStringList>

class AlbumPresetList {
public:
    // Replaces the working copy and chooses the first preset (none when empty).
    void load(const Tname2tag& presets);
    const Tname2tag& presets() const { return presets_; }
    QStringList names() const;

    // -1 when no preset is chosen.
    int chosen() const { return chosen_; }
    void choose(int index);
    const Tname2tagrec* current() const;

    // The nine patterns of fields go into the chosen preset; its name stays.
    // Without a chosen preset nothing changes.
    void edit(const Tname2tagrec& fields);
    // Appends a preset with empty patterns and chooses it.
    void add(const QString& name);
    // Takes the chosen preset out of the list; nothing is chosen afterwards.
    void removeChosen();

private:
    Tname2tag presets_;
    int chosen_ = -1;
};
