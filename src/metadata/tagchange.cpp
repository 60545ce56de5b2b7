/*
 * Keeps one current sink per thread; a listening object saves the sink before it and restores that
 * on destruction, so nested ones must end in reverse order.
 */
#include "metadata/tagchange.h"

namespace {

thread_local TagChangeSink* listening = nullptr;

} // namespace

TagChangeListening::TagChangeListening(TagChangeSink* sink) : outer_(listening)
{
    listening = sink;
}

TagChangeListening::~TagChangeListening()
{
    listening = outer_;
}

bool tagChangesListened()
{
    return listening != nullptr;
}

TagChangeSink::Verdict announceTagChange(const TagChange& change, QString* reason)
{
    return listening ? listening->willChange(change, reason) : TagChangeSink::Verdict::Write;
}
