/*
 * Translates genre numbers to names and back through one string list, built from the array on
 * first use. A name's position in the array is its number, so inserting, removing or reordering
 * entries would change what stored numbers mean. Both directions read the same list, so they
 * cannot disagree.
 */
#include "metadata/genres.h"

#include <array>

namespace {

// Entries 0 to 147; -1 and 148 are "-".
constexpr std::array<const char*, 148> kGenres = {
    "Blues",
    "Classic Rock",
    "Country",
    "Dance",
    "Disco",
    "Funk",
    "Grunge",
    "Hip-Hop",
    "Jazz",
    "Metal",
    "New Age",
    "Oldies",
    "Other",
    "Pop",
    "R&B",
    "Rap",
    "Reggae",
    "Rock",
    "Techno",
    "Industrial",
    "Alternative",
    "Ska",
    "Death Metal",
    "Pranks",
    "Soundtrack",
    "Euro-Techno",
    "Ambient",
    "Trip-Hop",
    "Vocal",
    "Jazz+Funk",
    "Fusion",
    "Trance",
    "Classical",
    "Instrumental",
    "Acid",
    "House",
    "Game",
    "Sound Clip",
    "Gospel",
    "Noise",
    "AlternRock",
    "Bass",
    "Soul",
    "Punk",
    "Space",
    "Meditative",
    "Instrumental Pop",
    "Instrumental Rock",
    "Ethnic",
    "Gothic",
    "Darkwave",
    "Techno-Industrial",
    "Electronic",
    "Pop-Folk",
    "Eurodance",
    "Dream",
    "Southern Rock",
    "Comedy",
    "Cult",
    "Gangsta",
    "Top 40",
    "Christian Rap",
    "Pop/Funk",
    "Jungle",
    "Native American",
    "Cabaret",
    "New Wave",
    "Psychedelic",
    "Rave",
    "Showtunes",
    "Trailer",
    "Lo-Fi",
    "Tribal",
    "Acid Punk",
    "Acid Jazz",
    "Polka",
    "Retro",
    "Musical",
    "Rock & Roll",
    "Hard Rock",
    "Folk",
    "Folk/Rock",
    "National Folk",
    "Swing",
    "Fast-Fusion",
    "Bebob",
    "Latin",
    "Revival",
    "Celtic",
    "Bluegrass",
    "Avantgarde",
    "Gothic Rock",
    "Progressive Rock",
    "Psychedelic Rock",
    "Symphonic Rock",
    "Slow Rock",
    "Big Band",
    "Chorus",
    "Easy Listening",
    "Acoustic",
    "Humour",
    "Speech",
    "Chanson",
    "Opera",
    "Chamber Music",
    "Sonata",
    "Symphony",
    "Booty Bass",
    "Primus",
    "Porn Groove",
    "Satire",
    "Slow Jam",
    "Club",
    "Tango",
    "Samba",
    "Folklore",
    "Ballad",
    "Power Ballad",
    "Rhythmic Soul",
    "Freestyle",
    "Duet",
    "Punk Rock",
    "Drum Solo",
    "A capella",
    "Euro-House",
    "Dance Hall",
    "Goa",
    "Drum & Bass",
    "Club-House",
    "Hardcore",
    "Terror",
    "Indie",
    "BritPop",
    "Negerpunk",
    "Polsk Punk",
    "Beat",
    "Christian Gangsta Rap",
    "Heavy Metal",
    "Black Metal",
    "Crossover",
    "Contemporary Christian",
    "Christian Rock",
    "Merengue",
    "Salsa",
    "Trash Metal",
    "Anime",
    "Jpop",
    "Synthpop",
};

// Built once: callers get shared copies, without a conversion each time.
const QStringList& table()
{
    // The initializer runs once, even when several threads make the first call together, and the
    // list then lives until the program exits, which keeps the returned reference valid.
    static const QStringList names = [] {
        QStringList t;
        t.reserve(kGenreUndefined + 1);
        for (const char* n : kGenres)
            t.append(QString::fromLatin1(n));
        // Lands at index 148, which is kGenreUndefined, because exactly 148 names precede it; the
        // lookups below rely on that position.
        t.append(QStringLiteral("-"));
        return t;
    }();
    return names;
}

} // namespace

QString genreName(int n)
{
    // Keeps at() within its bounds: -1 and 200 both give "-", while 148 passes the check and reads
    // that same entry.
    if (n < 0 || n > kGenreUndefined)
        return table().at(kGenreUndefined);
    return table().at(n);
}

std::optional<int> genreByName(const QString& text)
{
    // Whole names are compared, so "rock" skips "Classic Rock" at 1 and gives 17. The loop
    // includes 148, so "-" gives 148 and not -1.
    for (int n = 0; n <= kGenreUndefined; ++n)
        if (genreName(n).compare(text, Qt::CaseInsensitive) == 0)
            return n;
    // Text is not trimmed and no name is empty, so empty text or a name with a stray space ends
    // here.
    return std::nullopt;
}

QStringList genreNames()
{
    // The list is implicitly shared: a caller that sorts or changes its copy detaches it and
    // leaves the table in number order.
    return table();
}
