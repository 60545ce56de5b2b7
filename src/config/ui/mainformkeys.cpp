/*
 * Supplies the key lists by which the main window's state is named in the settings file. Two of
 * the functions return references to lists that are built at the first call and then shared by
 * later callers; the third makes a column's key on demand. The five names from itemIndexKeys()
 * also occur in propertyItems() with ".Text" behind them, so such a box has both a text entry and
 * an index entry.
 */
#include "config/ui/mainformkeys.h"

namespace mainform {

// List order is the order of writing, so a new item belongs where its entry should stand in the
// file. The count of 86 is made up of 30 items down to SpeedButton24.Down and 56 in the long tail
// after it; the number in the header has to follow a change here.
const QStringList& propertyItems()
{
    // The lambda runs once, at the first call. The reference handed out stays valid until the
    // program ends, so callers need no copy.
    static const QStringList items = [] {
        QStringList l;
        for (int i = 1; i <= 8; ++i)
            l << QStringLiteral("CheckBox%1.Checked").arg(i);
        l << QStringLiteral("entklammern.Checked") << QStringLiteral("entfernen.Checked")
          << QStringLiteral("gkschreibung.Checked") << QStringLiteral("kuerzen.Checked")
          << QStringLiteral("loeschen.Checked") << QStringLiteral("Standart2.Checked")
          << QStringLiteral("zeichenloeschen.Checked");
        // Top and Left alternate for one bar at a time: ToolBar1.Top, ToolBar1.Left, ToolBar2.Top
        // and so on. The Visible items of these three bars follow in a loop of their own. Merging
        // the two loops would change the order.
        for (int i = 1; i <= 3; ++i)
            l << QStringLiteral("ToolBar%1.Top").arg(i) << QStringLiteral("ToolBar%1.Left").arg(i);
        for (int i = 1; i <= 3; ++i)
            l << QStringLiteral("ToolBar%1.Visible").arg(i);
        l << QStringLiteral("StatusBar1.Visible") << QStringLiteral("Statusleiste2.Checked");
        for (int i = 21; i <= 24; ++i)
            l << QStringLiteral("SpeedButton%1.Down").arg(i);
        // The tail follows no pattern: ToolBar4 begins with Visible, ToolBar6 with Left and
        // ToolBar7 with Top, so these items are spelled out instead of looped.
        l << QStringLiteral("WinampBedienung1.Checked") << QStringLiteral("Menu2.Checked")
          << QStringLiteral("Ansicht.Checked") << QStringLiteral("playlistauto.Checked")
          << QStringLiteral("Edit7.Text") << QStringLiteral("inwasandern.Text")
          << QStringLiteral("wasloeschen.Text") << QStringLiteral("Edit6.Text")
          << QStringLiteral("tag_album_wahl.Text") << QStringLiteral("Ansicht1.Checked")
          << QStringLiteral("Menu1.Checked") << QStringLiteral("WinampBedienung2.Checked")
          << QStringLiteral("Standart1.Checked") << QStringLiteral("DateiInfolesen1.Checked")
          << QStringLiteral("Tagsuchen1.Checked") << QStringLiteral("cutspaces.Checked")
          << QStringLiteral("saveonexit1.Checked") << QStringLiteral("notagthere.Checked")
          << QStringLiteral("Verzeichnisseanzeigen1.Checked") << QStringLiteral("Laufwerke1.Checked")
          << QStringLiteral("Laufwerke2.Checked") << QStringLiteral("Filterbox3.Checked")
          << QStringLiteral("Filterbox1.Checked") << QStringLiteral("renamedir.Checked")
          << QStringLiteral("wasentfernen.Text") << QStringLiteral("durchloeschen.Text")
          << QStringLiteral("Panel1.Width") << QStringLiteral("groupname.Checked")
          << QStringLiteral("first_every.Text") << QStringLiteral("wasmachen.Text")
          << QStringLiteral("wiegross.Text") << QStringLiteral("woentklammern.Text")
          << QStringLiteral("wasentklammern.Text") << QStringLiteral("fast_tag.Text")
          << QStringLiteral("presets.Checked") << QStringLiteral("schnelltaggen.Checked")
          << QStringLiteral("leaveold.Checked") << QStringLiteral("PageControlEx1.ActivePage")
          << QStringLiteral("Filterbox2.Text") << QStringLiteral("dateienliste.Filters")
          << QStringLiteral("Dirtreedir.Caption") << QStringLiteral("plain_text.Checked")
          << QStringLiteral("cddb_file.Checked") << QStringLiteral("force_extension.Checked")
          << QStringLiteral("ToolBar4.Visible") << QStringLiteral("ToolBar4.Top")
          << QStringLiteral("ToolBar4.Left") << QStringLiteral("ToolBar5.Visible")
          << QStringLiteral("ToolBar5.Top") << QStringLiteral("ToolBar5.Left")
          << QStringLiteral("ToolBar6.Left") << QStringLiteral("ToolBar6.Visible")
          << QStringLiteral("ToolBar6.Top") << QStringLiteral("ToolBar7.Top")
          << QStringLiteral("ToolBar7.Visible") << QStringLiteral("ToolBar7.Left");
        return l;
    }();
    return items;
}

// Bare control names without a property part. Their order differs from that of the matching
// ".Text" items in propertyItems(), so a position in one list says nothing about the other.
const QStringList& itemIndexKeys()
{
    static const QStringList keys{QStringLiteral("wiegross"), QStringLiteral("wasmachen"),
                                  QStringLiteral("wasentklammern"), QStringLiteral("woentklammern"),
                                  QStringLiteral("first_every")};
    return keys;
}

// The number goes into the key unchecked: 3 gives "dateienliste.Columns[3]". Callers keep to 0 to
// 4, the range for which the header has default widths.
QString columnKey(int column)
{
    return QStringLiteral("dateienliste.Columns[%1]").arg(column);
}

} // namespace mainform
