// The floor for reading ID3v2 tags: for each file one read of the 10-byte
// header and one read of the tag behind it, parsed by TagLib from memory (no
// audio properties, no TagLib file object and its probing). Folders named on
// the command line are walked for *.mp3, like "-r".
//   id3v2_floor show PATH...    prints "path<TAB>title<TAB>artist" per file
//   id3v2_floor rename PATH...  renames each file to "artist - title.mp3" in
//                               its folder and prints how many were renamed
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// parse() is protected; this is the way in without a TagLib::File.
class BufferTag : public TagLib::ID3v2::Tag {
public:
    bool read(int fd)
    {
        char head[10];
        if (pread(fd, head, 10, 0) != 10 || std::memcmp(head, "ID3", 3) != 0)
            return false;
        header()->setData(TagLib::ByteVector(head, 10));
        const unsigned size = header()->tagSize();
        if (size < 10)
            return false;
        body_.resize(size);
        if (pread(fd, body_.data(), size, 10) != ssize_t(size))
            return false;
        parse(TagLib::ByteVector(body_.data(), size));
        return true;
    }

private:
    std::vector<char> body_;
};

void collect(const char* arg, std::vector<std::string>& out)
{
    std::error_code ec;
    if (!fs::is_directory(arg, ec)) {
        out.emplace_back(arg);
        return;
    }
    // Listed first and renamed after: renaming inside a walk may show a
    // file twice.
    for (const auto& e : fs::recursive_directory_iterator(arg, ec)) {
        const std::string& p = e.path().native();
        if (e.is_regular_file(ec) && p.size() > 4 && strcasecmp(p.c_str() + p.size() - 4, ".mp3") == 0)
            out.push_back(p);
    }
}

// Characters a file name cannot hold.
std::string nameSafe(std::string s)
{
    std::replace(s.begin(), s.end(), '/', '_');
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || (std::strcmp(argv[1], "show") != 0 && std::strcmp(argv[1], "rename") != 0)) {
        std::fprintf(stderr, "usage: %s show|rename PATH...\n", argv[0]);
        return 2;
    }
    const bool rename = std::strcmp(argv[1], "rename") == 0;
    std::vector<std::string> files;
    for (int i = 2; i < argc; ++i)
        collect(argv[i], files);
    std::sort(files.begin(), files.end());

    static char outbuf[1 << 16];
    std::setvbuf(stdout, outbuf, _IOFBF, sizeof outbuf);
    int done = 0;
    for (const std::string& path : files) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            std::perror(path.c_str());
            continue;
        }
        BufferTag tag;
        const bool ok = tag.read(fd);
        close(fd);
        if (!ok)
            continue;
        const std::string title = tag.title().to8Bit(true);
        const std::string artist = tag.artist().to8Bit(true);
        if (!rename) {
            std::printf("%s\t%s\t%s\n", path.c_str(), title.c_str(), artist.c_str());
            ++done;
            continue;
        }
        const std::string folder = fs::path(path).parent_path().native();
        const std::string target = (folder.empty() ? "" : folder + "/") + nameSafe(artist + " - " + title) + ".mp3";
        if (std::rename(path.c_str(), target.c_str()) == 0)
            ++done;
        else
            std::perror(path.c_str());
    }
    if (rename)
        std::printf("%d\n", done);
    return 0;
}
