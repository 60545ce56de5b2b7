/*
 * Reads the track starts and the lead-out of a CD through libcdio and turns them into a DiscInfo.
 * readCdToc opens the source, checks each position and closes the handle on every way out;
 * discInfoFromCd passes its result on to discInfoFromToc. The log handler of libcdio holds for the
 * whole process, so openSource and cdDrives both set it before they call anything that could log.
 */
#include "cddb/cdtoc.h"

#include <cdio/cdio.h>
#include <cdio/logging.h>

#include <QFile>
#include <memory>

namespace {

struct CdioCloser {
    void operator()(CdIo_t* p) const { cdio_destroy(p); }
};
using CdioHandle = std::unique_ptr<CdIo_t, CdioCloser>;

// libcdio writes warnings about odd images and empty drives to stderr; the
// caller reports failures itself.
void quietLog(cdio_log_level_t, const char*) {}

CdioHandle openSource(const QString& source)
{
    cdio_log_set_handler(quietLog);
    const QByteArray name = QFile::encodeName(source);
    if (source.endsWith(QLatin1String(".cue"), Qt::CaseInsensitive))
        return CdioHandle(cdio_open_cue(name.constData()));
    return CdioHandle(cdio_open(name.constData(), DRIVER_DEVICE));
}

} // namespace

std::optional<CdToc> readCdToc(const QString& source, QString* error)
{
    const CdioHandle cd = openSource(source);
    if (!cd) {
        if (error)
            *error = QStringLiteral("%1: no audio CD could be opened there").arg(source);
        return std::nullopt;
    }
    const track_t first = cdio_get_first_track_num(cd.get());
    const track_t count = cdio_get_num_tracks(cd.get());
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0) {
        if (error)
            *error = QStringLiteral("%1: the disc has no tracks").arg(source);
        return std::nullopt;
    }
    CdToc toc;
    // The counter is an int because track_t has only 8 bits; the first track need not be number 1.
    for (int t = first; t < first + count; ++t) {
        // An LBA includes the 150 frames ahead of the first sector, which is the base CdToc
        // expects; an LSN would be 150 too small.
        const lba_t lba = cdio_get_track_lba(cd.get(), track_t(t));
        if (lba == CDIO_INVALID_LBA) {
            if (error)
                *error = QStringLiteral("%1: the start of track %2 cannot be read").arg(source).arg(t);
            return std::nullopt;
        }
        toc.trackStarts << lba;
    }
    toc.leadOut = cdio_get_track_lba(cd.get(), CDIO_CDROM_LEADOUT_TRACK);
    // A lead-out at or before the last start would leave that track without a positive length, so
    // such a disc is refused.
    if (toc.leadOut == CDIO_INVALID_LBA || toc.leadOut <= toc.trackStarts.last()) {
        if (error)
            *error = QStringLiteral("%1: the end of the disc cannot be read").arg(source);
        return std::nullopt;
    }
    return toc;
}

DiscInfo discInfoFromCd(const QString& source, QString* error)
{
    const std::optional<CdToc> toc = readCdToc(source, error);
    // After a failed read the default DiscInfo has an empty id, which is what CddbPage::lookup
    // tests.
    return toc ? discInfoFromToc(*toc) : DiscInfo{};
}

QStringList cdDrives()
{
    cdio_log_set_handler(quietLog);
    QStringList drives;
    char** list = cdio_get_devices(DRIVER_DEVICE);
    // The list ends with a null pointer and may itself be null; the paths are copied before it is
    // freed.
    for (char** p = list; p && *p; ++p)
        drives << QFile::decodeName(*p);
    cdio_free_device_list(list);
    return drives;
}
