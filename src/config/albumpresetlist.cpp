/*
 * Keeps the list and the chosen index in step: chosen_ is either -1 or a valid index, so the other
 * methods test only for a negative value. Each change to the list sets it anew.
 */
#include "config/albumpresetlist.h"

void AlbumPresetList::load(const Tname2tag& presets)
{
    presets_ = presets;
    chosen_ = presets_.isEmpty() ? -1 : 0;
}

QStringList AlbumPresetList::names() const
{
    QStringList names;
    for (const Tname2tagrec& p : presets_)
        names << p.name;
    return names;
}

void AlbumPresetList::choose(int index)
{
    chosen_ = index >= 0 && index < presets_.size() ? index : -1;
}

const Tname2tagrec* AlbumPresetList::current() const
{
    // Points into the list itself, so it must not be kept across load, add or removeChosen.
    return chosen_ < 0 ? nullptr : &presets_.at(chosen_);
}

void AlbumPresetList::edit(const Tname2tagrec& fields)
{
    if (chosen_ < 0)
        return;
    Tname2tagrec& p = presets_[chosen_];
    const QString name = p.name;
    p = fields;
    p.name = name;
}

void AlbumPresetList::add(const QString& name)
{
    Tname2tagrec p;
    p.name = name;
    presets_.append(p);
    chosen_ = int(presets_.size()) - 1;
}

void AlbumPresetList::removeChosen()
{
    if (chosen_ < 0)
        return;
    presets_.removeAt(chosen_);
    chosen_ = -1;
}
