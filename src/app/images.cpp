/*
 * Supplies the program's icons by index. imageListIcon looks in its cache, then tries the
 * desktop's icon theme, then the widget style, and last falls back to builtInImage, which draws
 * the icon itself in three sizes. The drawing is done by paint, whose shapes are given as
 * fractions of the icon size and so scale without image files. Pixmaps are involved, so the
 * application object must exist before the first call.
 */
#include "app/images.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

namespace {

// Where to look for an icon before drawing it: the theme name first, then the style's pixmap.
struct ImageSource {
    const char* themeName;
    int standardPixmap; // QStyle::StandardPixmap, -1 for none
};

// Indexed directly by the img constants, so the order must match theirs. An entry missing at the
// end would not fail to compile: it would be filled with a null name and pixmap 0, which passes
// the test for a valid one.
const ImageSource kSources[img::Count] = {
    {"media-playback-start", QStyle::SP_MediaPlay},
    {"media-playback-pause", QStyle::SP_MediaPause},
    {"media-playback-stop", QStyle::SP_MediaStop},
    {"media-skip-backward", QStyle::SP_MediaSkipBackward},
    {"media-skip-forward", QStyle::SP_MediaSkipForward},
    {"multimedia-player", -1},
    {"edit-undo", -1},
    {"x-office-document", -1},
    {"view-refresh", QStyle::SP_BrowserReload},
    {"edit-select-none", -1},
    {"edit-select-all", -1},
    {"preferences-system", -1},
    {"help-contents", QStyle::SP_DialogHelpButton},
    {"help-about", QStyle::SP_MessageBoxInformation},
    {"view-list-text", QStyle::SP_FileDialogListView},
    {"view-list-icons", -1},
    {"view-grid", -1},
    {"view-list-details", QStyle::SP_FileDialogDetailedView},
    {"audio-x-mpegurl", -1},
    {"go-up", QStyle::SP_FileDialogToParent},
    {"drive-removable-media", QStyle::SP_DriveFDIcon},
    {"drive-harddisk", QStyle::SP_DriveHDIcon},
    {"network-server", QStyle::SP_DriveNetIcon},
    {"drive-optical", QStyle::SP_DriveCDIcon},
    {"media-flash", -1},
    {"media-optical-audio", -1},
    {"media-optical-data", -1},
    {"audio-x-wav", -1},
    {"folder", QStyle::SP_DirIcon},
    {"text-x-generic", QStyle::SP_FileIcon},
};

const QColor kInk(40, 60, 110);
const QColor kAccent(220, 120, 20);

// The outline comes from the pen the caller has set. The hole's radius is a seventh of the width:
// 2 pixels for a disc 14 wide.
void drawDisc(QPainter& p, const QRectF& r)
{
    p.setBrush(QColor(200, 205, 215));
    p.drawEllipse(r);
    p.setBrush(Qt::white);
    p.drawEllipse(r.center(), r.width() / 7, r.height() / 7);
}

// at is the lower left corner of the head and s the full height, so the note grows upwards. With
// at (8, 14) and s 8 the head covers y 12 to 14 and the stem starts at y 6.
void drawNote(QPainter& p, QPointF at, double s)
{
    p.setBrush(kInk);
    p.drawEllipse(QRectF(at.x(), at.y() - s * 0.25, s * 0.35, s * 0.25));
    p.drawRect(QRectF(at.x() + s * 0.28, at.y() - s, s * 0.07, s * 0.85));
    p.drawRect(QRectF(at.x() + s * 0.28, at.y() - s, s * 0.3, s * 0.12));
}

void drawDocument(QPainter& p, const QRectF& r, int lines)
{
    p.setBrush(Qt::white);
    p.drawRect(r);
    for (int i = 0; i < lines; ++i) {
        // Dividing by lines + 1 keeps the top and bottom edges free: four lines on a height of 20
        // lie at 4, 8, 12 and 16 below the top.
        const double y = r.top() + r.height() * (i + 1) / (lines + 1);
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
    }
}

// Each square is 2 smaller than its cell, which leaves the gaps. For n = 3 and size 30 the cells
// are 10 wide, with squares of 8 at 1, 11 and 21.
void drawSquares(QPainter& p, int n, double size)
{
    const double cell = size / n;
    p.setBrush(QColor(120, 150, 210));
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            p.drawRect(QRectF(1 + x * cell, 1 + y * cell, cell - 2, cell - 2));
}

// Draws one icon on a transparent ground. An index without a case gives an empty, fully
// transparent image.
QPixmap paint(int index, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The default line grows with the icon but never falls below one pixel: 1 at size 16, 1.5 at
    // 24, 2 at 32. Cases that need another pen replace it.
    p.setPen(QPen(kInk, std::max(1.0, size / 16.0)));
    const double s = size;
    // Inset by one pixel on each side so that an outline along the box is not cut off at the edge.
    const QRectF box(1, 1, s - 2, s - 2);
    switch (index) {
    case img::Play: {
        QPainterPath path;
        path.moveTo(s * 0.25, s * 0.15);
        path.lineTo(s * 0.85, s * 0.5);
        path.lineTo(s * 0.25, s * 0.85);
        path.closeSubpath();
        p.setBrush(kInk);
        p.drawPath(path);
        break;
    }
    case img::Pause:
        p.setBrush(kInk);
        p.drawRect(QRectF(s * 0.25, s * 0.2, s * 0.18, s * 0.6));
        p.drawRect(QRectF(s * 0.57, s * 0.2, s * 0.18, s * 0.6));
        break;
    case img::Stop:
        p.setBrush(kInk);
        p.drawRect(QRectF(s * 0.22, s * 0.22, s * 0.56, s * 0.56));
        break;
    // Two triangles side by side, mirrored for Last. They start at 0.1 and 0.45 and are 0.35 wide,
    // so the second begins where the first ends.
    case img::Last:
    case img::Next: {
        p.setBrush(kInk);
        const bool next = index == img::Next;
        for (int k = 0; k < 2; ++k) {
            QPainterPath path;
            const double x0 = s * (0.1 + 0.35 * k);
            if (next) {
                path.moveTo(x0, s * 0.2);
                path.lineTo(x0 + s * 0.35, s * 0.5);
                path.lineTo(x0, s * 0.8);
            } else {
                path.moveTo(x0 + s * 0.35, s * 0.2);
                path.lineTo(x0, s * 0.5);
                path.lineTo(x0 + s * 0.35, s * 0.8);
            }
            path.closeSubpath();
            p.drawPath(path);
        }
        break;
    }
    case img::Winamp: {
        p.setBrush(kAccent);
        QPainterPath bolt;
        bolt.moveTo(s * 0.6, s * 0.05);
        bolt.lineTo(s * 0.25, s * 0.55);
        bolt.lineTo(s * 0.5, s * 0.55);
        bolt.lineTo(s * 0.4, s * 0.95);
        bolt.lineTo(s * 0.78, s * 0.4);
        bolt.lineTo(s * 0.52, s * 0.4);
        bolt.closeSubpath();
        p.drawPath(bolt);
        break;
    }
    case img::Undo: {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kInk, s / 8));
        // Angles count in sixteenths of a degree, and negative spans run clockwise: from the top,
        // 200 degrees round, to just past the bottom.
        p.drawArc(QRectF(s * 0.25, s * 0.3, s * 0.6, s * 0.5), 90 * 16, -200 * 16);
        p.setBrush(kInk);
        // Without this the thick pen of the arc would also outline the arrowhead and swell it. The
        // head is centred on y 0.3, where the arc begins.
        p.setPen(Qt::NoPen);
        QPainterPath head;
        head.moveTo(s * 0.1, s * 0.3);
        head.lineTo(s * 0.45, s * 0.1);
        head.lineTo(s * 0.45, s * 0.5);
        head.closeSubpath();
        p.drawPath(head);
        break;
    }
    case img::Report:
        drawDocument(p, QRectF(s * 0.2, s * 0.08, s * 0.6, s * 0.84), 4);
        break;
    case img::Refresh:
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(30, 140, 60), s / 8));
        // Starts at 30 degrees and runs 300 anticlockwise, leaving a gap of 60 degrees on the
        // right.
        p.drawArc(QRectF(s * 0.18, s * 0.18, s * 0.64, s * 0.64), 30 * 16, 300 * 16);
        break;
    case img::Nichts:
        p.setBrush(Qt::white);
        // One pixel at every size, so the dashes stay fine. The rectangle is the same as for
        // Alles, which differs by its solid outline and blue fill.
        p.setPen(QPen(kInk, 1, Qt::DashLine));
        p.drawRect(box.adjusted(s * 0.1, s * 0.1, -s * 0.1, -s * 0.1));
        break;
    case img::Alles:
        p.setBrush(QColor(120, 150, 210));
        p.drawRect(box.adjusted(s * 0.1, s * 0.1, -s * 0.1, -s * 0.1));
        break;
    case img::Optionen:
        p.setBrush(QColor(150, 150, 160));
        p.drawEllipse(box.adjusted(s * 0.15, s * 0.15, -s * 0.15, -s * 0.15));
        p.setBrush(Qt::white);
        p.drawEllipse(box.center(), s * 0.12, s * 0.12);
        break;
    // One drawing for both, told apart by colour and letter. The pen turns white only after the
    // disc, which so keeps its dark outline.
    case img::Hilfezeiger:
    case img::About: {
        p.setBrush(index == img::About ? QColor(60, 110, 200) : QColor(60, 160, 90));
        p.drawEllipse(box);
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setBold(true);
        // Set in pixels, not points, so the letter follows the icon and not the screen resolution:
        // 11 at size 16, 22 at size 32.
        f.setPixelSize(int(s * 0.7));
        p.setFont(f);
        p.drawText(box, Qt::AlignCenter, index == img::About ? QStringLiteral("i") : QStringLiteral("?"));
        break;
    }
    case img::Liste:
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(s * 0.15, s * (0.2 + 0.2 * i)), QPointF(s * 0.85, s * (0.2 + 0.2 * i)));
        break;
    case img::GSymbole:
        drawSquares(p, 2, s - 2);
        break;
    case img::KSymbole:
        drawSquares(p, 3, s - 2);
        break;
    case img::Details:
        p.setBrush(Qt::white);
        p.drawRect(box);
        for (int i = 1; i < 4; ++i)
            p.drawLine(QPointF(2, s * 0.25 * i), QPointF(s - 2, s * 0.25 * i));
        p.drawLine(QPointF(s * 0.45, 2), QPointF(s * 0.45, s - 2));
        break;
    case img::Playlist:
        // The lines stop at 0.55 of the width, leaving the lower right for the note.
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(s * 0.1, s * (0.2 + 0.2 * i)), QPointF(s * 0.55, s * (0.2 + 0.2 * i)));
        drawNote(p, QPointF(s * 0.5, s * 0.9), s * 0.5);
        break;
    case img::LevelUp: {
        p.setBrush(QColor(240, 200, 90));
        p.drawRect(QRectF(s * 0.1, s * 0.35, s * 0.8, s * 0.55));
        // The arrow comes second so that its base, at 0.4, covers the upper edge of the body at
        // 0.35.
        p.setBrush(kInk);
        QPainterPath arrow;
        arrow.moveTo(s * 0.5, s * 0.05);
        arrow.lineTo(s * 0.8, s * 0.4);
        arrow.lineTo(s * 0.2, s * 0.4);
        arrow.closeSubpath();
        p.drawPath(arrow);
        break;
    }
    case img::Diskette:
    case img::Hdd:
    case img::Net:
    case img::RamLaufwerk: {
        static const QColor colours[] = {QColor(90, 110, 190), QColor(160, 160, 170), QColor(90, 170, 120),
                                         QColor(200, 150, 60)};
        // Position in colours; RamLaufwerk is the remaining case and takes 3. A further drive
        // label needs both a colour and a branch here.
        const int k = index == img::Diskette ? 0 : index == img::Hdd ? 1 : index == img::Net ? 2 : 3;
        p.setBrush(colours[k]);
        p.drawRoundedRect(QRectF(s * 0.08, s * 0.3, s * 0.84, s * 0.45), 2, 2);
        p.setBrush(QColor(80, 220, 80));
        p.drawEllipse(QPointF(s * 0.78, s * 0.52), s * 0.06, s * 0.06);
        // The cable starts at 0.75, exactly the lower edge of the body (0.3 + 0.45).
        if (index == img::Net)
            p.drawLine(QPointF(s * 0.5, s * 0.75), QPointF(s * 0.5, s * 0.95));
        break;
    }
    case img::Cd:
        drawDisc(p, box);
        break;
    case img::Mp3VonCddb:
        // The disc gives up a quarter of the icon size at the right and bottom to make room for
        // the note: at size 16 it shrinks from 14 to 10 pixels.
        drawDisc(p, box.adjusted(0, 0, -s * 0.25, -s * 0.25));
        drawNote(p, QPointF(s * 0.5, s * 0.98), s * 0.5);
        break;
    case img::Joliet: {
        drawDisc(p, box);
        p.setPen(kAccent);
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(int(s * 0.5));
        p.setFont(f);
        p.drawText(box, Qt::AlignCenter, QStringLiteral("J"));
        break;
    }
    case img::WaveHeader: {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kAccent, s / 10));
        QPainterPath wave;
        wave.moveTo(s * 0.05, s * 0.5);
        // Each step is one half wave, 0.225 wide, that ends on the middle line. Even steps bend up
        // and odd ones down, and the last ends at 0.95.
        for (int i = 0; i < 4; ++i)
            wave.quadTo(s * (0.15 + 0.225 * i), i % 2 ? s * 0.9 : s * 0.1, s * (0.275 + 0.225 * i), s * 0.5);
        p.drawPath(wave);
        break;
    }
    case img::Folder:
        p.setBrush(QColor(240, 200, 90));
        p.drawRect(QRectF(s * 0.08, s * 0.25, s * 0.84, s * 0.6));
        p.drawRect(QRectF(s * 0.08, s * 0.15, s * 0.35, s * 0.12));
        break;
    case img::File:
        drawDocument(p, QRectF(s * 0.2, s * 0.08, s * 0.6, s * 0.84), 3);
        break;
    }
    return pm;
}

} // namespace

// Always draws anew, without theme or cache. An index out of range gives a null icon.
QIcon builtInImage(int index)
{
    if (index < 0 || index >= img::Count)
        return {};
    QIcon icon;
    // With several sizes in one icon, Qt can pick a drawing made for the wanted size, not a scaled
    // one.
    for (int size : {16, 24, 32})
        icon.addPixmap(paint(index, size));
    return icon;
}

QIcon imageListIcon(int index)
{
    // Checked before anything else, because kSources is indexed without a further test.
    if (index < 0 || index >= img::Count)
        return {};
    // Lives for the whole run, so the search for a source is made once per index. It has no lock,
    // and pixmaps belong to the GUI thread anyway.
    static QHash<int, QIcon> cache;
    auto it = cache.constFind(index);
    if (it != cache.constEnd())
        return *it;
    const ImageSource& src = kSources[index];
    QIcon icon = QIcon::fromTheme(QString::fromLatin1(src.themeName));
    // An entry with -1 skips the style and goes straight to the drawn image when the theme has
    // nothing.
    if (icon.isNull() && src.standardPixmap >= 0)
        icon = QApplication::style()->standardIcon(QStyle::StandardPixmap(src.standardPixmap));
    if (icon.isNull())
        icon = builtInImage(index);
    cache.insert(index, icon);
    return icon;
}
