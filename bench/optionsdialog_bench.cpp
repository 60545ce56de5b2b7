// Opening the options dialog after start-up: each showing reads the album
// presets and the options from a settings file with presets, comments and a
// long tag-comment list, then shows and paints the dialog. Goal: under 100 ms.
#include "config/credentialstore.h"
#include "config/inifile.h"
#include "config/name2tag.h"
#include "config/options.h"
#include "config/ui/options.h"

#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

// A store that keeps nothing, so the bench never touches the user's keyring.
class NoStore final : public CredentialStore {
public:
    Status readPassword(QString*) override { return Status::NotFound; }
    Status writePassword(const QString&) override { return Status::Unavailable; }
    Status deletePassword() override { return Status::Unavailable; }
};

void BM_OptionsDialogOpens(benchmark::State& state)
{
    QTemporaryDir dir;
    SettingsFile file(dir.filePath(QStringLiteral("mp3quillbeck.ini")));
    IniDocument doc;
    Options o;
    for (int i = 0; i < 200; ++i)
        o.tagComments << QStringLiteral("Comment %1").arg(i);
    optionsstore::save(doc, o);
    Tname2tag presets = name2tagstore::builtInPresets();
    for (int i = 0; i < 50; ++i)
        presets.append({QStringLiteral("Preset %1").arg(i), {}, QStringLiteral("%K-%A"), QStringLiteral("%N %S"), {}, {}, {}, {}, {}, {}});
    name2tagstore::write(doc, presets);
    file.save(doc);
    NoStore store;
    OptionsDialogHost host;
    host.settings = &file;
    host.credentials = &store;
    TForm2 form(host); // created once at start-up, like in the program
    for (auto _ : state) {
        QTimer::singleShot(0, &form, [&form] {
            form.repaint();
            form.AbbrechenClick();
        });
        form.OptionenClick();
    }
}

BENCHMARK(BM_OptionsDialogOpens)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

} // namespace
