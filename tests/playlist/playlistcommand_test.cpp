// "Playlist erzeugen" binds its command and offers "<folder>.m3u" in the
// folder the list shows.
#include "playlist/ui/playlistcommand.h"

#include "../pagehostdouble.h"

#include <gtest/gtest.h>

TEST(PlaylistCommand, BindsAndProposesTheFoldersName)
{
    PageHostDouble host;
    host.selection = {QStringLiteral("/music/Best Album/01.mp3")};
    PlaylistCommand command(host);
    EXPECT_TRUE(host.command(QStringLiteral("Playlisterzeugen1")));
    EXPECT_EQ(command.proposedPath(), QStringLiteral("/music/Best Album/Best Album.m3u"));
}
