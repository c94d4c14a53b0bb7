// The tree's rebuild after a command in an archive of many tips: from the Return that confirms a rename in the name
// dialog until the tree has painted the renamed tip. Run by hand (offscreen or under X):
//   build/bench/app/bench_rebuild [tips [runs]]
#include "app/Settings.h"
#include "app/widgets/CommandSurfaces.h"
#include "app/widgets/MainFrm.h"
#include "archive/ArchivePaths.h"
#include "archive/TipsTreeModel.h"
#include "localization/MessageTable.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// `tips` tips over 20 languages of 50 categories.
void Generate(const QString &tipsFolder, int tips)
{
    // Each of the 1,000 category folders (20 languages of 50 categories) gets tips / 1000 files,
    // rounded down and at least one: 100,000 tips give 100 a category, and 1,500 give one each, so
    // 1,000 files in all.
    const int perCategory = std::max(1, tips / 1000);
    for (int language = 0; language < 20; ++language) {
        for (int category = 0; category < 50; ++category) {
            const QString folder = tipsFolder + QStringLiteral("Language %1/Category %2/").arg(language).arg(category);
            QDir().mkpath(folder);
            for (int tip = 0; tip < perCategory; ++tip) {
                QFile file(folder + QStringLiteral("Tip %1.cpp").arg(tip));
                if (file.open(QIODevice::WriteOnly))
                    file.write("int main() { return 0; }\n");
            }
        }
    }
}

QModelIndex IndexOf(QTreeView &tree, const QString &path)
{
    // The cast holds only while the tree's model is a TipsTreeModel. The case-sensitive lookup
    // matches the path exactly as the benchmark builds it.
    const auto *model = static_cast<const TipsTreeModel *>(tree.model());
    return model->IndexOfPath(path, Qt::CaseSensitive);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // At least 1,000 tips, so that every category holds a Tip 0.cpp, including the one that the
    // first run renames.
    const int tips = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 100000;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;

    QTemporaryDir folder;
    // The program file and the data folder both lie inside the temporary folder, so the archive
    // generated in the computed TipsFolder is removed with it.
    ArchivePaths paths =
        ComputeStartupPaths(folder.filePath(QStringLiteral("bin/SNV")), folder.filePath(QStringLiteral("data")) + '/');
    std::printf("generating %d tips...\n", tips);
    Generate(paths.TipsFolder, tips);
    QSettings store(folder.filePath(QStringLiteral("store.conf")), QSettings::IniFormat);
    store.setValue("Language", "English");
    store.setValue("Local", 1);
    store.setValue("CheckUpdate", 0);
    store.setValue("ShowWelcome", 0);
    store.sync();
    Settings settings;
    MessageTable messages;
    TMainForm form(paths, settings, store, messages, {QStringLiteral("SNV")});
    form.show();
    // Lets the window show and lay out before the first run, so that start-up work is not timed.
    QApplication::processEvents();
    // The lookup relies on the form naming its tree TreeTips.
    auto *tree = form.findChild<QTreeView *>(QStringLiteral("TreeTips"));

    std::vector<double> times;
    // After each run this becomes the renamed file, so every run renames the previous run's
    // result.
    QString tip = paths.TipsFolder + QStringLiteral("Language 7/Category 21/Tip 0.cpp");
    for (int run = 0; run < runs; ++run) {
        const QString name = QStringLiteral("Renamed %1").arg(run);
        tree->setFocus();
        tree->setCurrentIndex(IndexOf(*tree, tip));
        QElapsedTimer clock;
        QTimer answer;
        // The rename dialog is modal, so trigger() returns only when it closes. This timer fires
        // inside the dialog's own event loop every 10 ms until the dialog named DialogForm is
        // active. It then stops, so it cannot act on a later dialog, fills in the name and clicks
        // OK. The clock starts just before the click, so opening the dialog is not timed.
        QObject::connect(&answer, &QTimer::timeout, &form, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog || dialog->objectName() != QLatin1String("DialogForm"))
                return;
            answer.stop();
            dialog->findChild<QLineEdit *>(QStringLiteral("E_To"))->setText(name);
            clock.start();
            dialog->findChild<QPushButton *>(QStringLiteral("B_Ok"))->click();
        });
        answer.start(10);
        form.Surfaces()->ToolButton(Command::Rename)->trigger();
        // repaint() paints at once, so the time includes the tree drawing the renamed tip.
        tree->viewport()->repaint();
        times.push_back(clock.nsecsElapsed() / 1e6);
        tip = paths.TipsFolder + QStringLiteral("Language 7/Category 21/") + name + QStringLiteral(".cpp");
        // A rename that never reached the model ends the benchmark with 1.
        if (!IndexOf(*tree, tip).isValid()) {
            std::printf("the renamed tip is not in the tree\n");
            return 1;
        }
    }
    // With an even number of runs, the median is the upper middle: 10 runs give index 5, the sixth
    // fastest.
    std::sort(times.begin(), times.end());
    std::printf("rename to painted tree, %d tips, %d runs: min %.1f ms, median %.1f ms, max %.1f ms (budget 100 ms)\n",
                tips, runs, times.front(), times[times.size() / 2], times.back());
    return 0;
}
