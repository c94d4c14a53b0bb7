#include "about/MakerSettings.h"
#include "app/CommandLine.h"
#include "app/CrashReport.h"
#include "app/Settings.h"
#include "app/SingleInstance.h"
#include "app/SystemHelpers.h"
#include "app/TerminationSignals.h"
#include "app/widgets/Application.h"
#include "app/widgets/CommandIcons.h"
#include "app/widgets/CrashDialog.h"
#include "app/widgets/MainFrm.h"
#include "app/widgets/WindowPresence.h"
#include "archive/ArchivePaths.h"
#include "controls/AppIdentity.h"
#include "controls/widgets/PopupListEx.h"
#include "localization/MessageTable.h"

#include <QSettings>

#include <cstdio>

namespace {

QStringList RawArguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// --help, --version and a wrong option are answered here, before any display is opened or any setting read:
// they work without a desktop. Returns the exit code then.
std::optional<int> AnswerWithoutWindow(const CommandLine &line)
{
    switch (line.Kind) {
    case CommandLine::Action::Help:
        std::fputs(CommandLineUsage(QStringLiteral("SNV")).toLocal8Bit().constData(), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::printf("%s %s\n", AppIdentity::ApplicationTitle.toLocal8Bit().constData(),
                    GetVersionText(0).toLocal8Bit().constData());
        return 0;
    case CommandLine::Action::Invalid:
        std::fprintf(stderr, "SNV: %s\n\n%s", line.Error.toLocal8Bit().constData(),
                     CommandLineUsage(QStringLiteral("SNV")).toLocal8Bit().constData());
        return 2;
    default:
        return std::nullopt;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    const CommandLine commandLine = ParseCommandLine(RawArguments(argc, argv));
    if (const std::optional<int> answered = AnswerWithoutWindow(commandLine))
        return *answered;

    const QString executable = RunningExecutablePath(argv[0]);

    // Decided before any window or setting is touched: a refused copy only wakes the running one.
    SingleInstance instance(executable);
    if (!instance.TryAdmit()) {
        QCoreApplication core(argc, argv);
        instance.WakeRunningCopy(QCoreApplication::arguments());
        return 0;
    }

    TApplication application(argc, argv);
    QApplication::setApplicationName(AppIdentity::ApplicationName);
    QApplication::setOrganizationName(AppIdentity::MakerName);
    // The menu entry's name: a Wayland compositor matches the window to it (and so to its icon) by this id.
    QGuiApplication::setDesktopFileName(QStringLiteral("snipvault"));
    // The program ends when the main window closes, never because its last visible window closed while the
    // main window waits in the tray.
    QApplication::setQuitOnLastWindowClosed(false);
    // Asked to end (logout, shutdown, Ctrl+C), the program leaves its event loops without closing windows (a
    // close would only hide to the tray); the main window's destruction step then keeps the settings and the
    // instance is released. A request that comes before the main loop runs skips it. The handlers come before
    // the listening, so that a request arriving the moment later starts can find this copy still ends it in
    // order.
    bool ending = false;
    TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &TerminationSignals::TerminationRequested, &application, [&ending] {
        ending = true;
        QCoreApplication::exit(0);
    });
    // Tells the window that was active when a popup menu opens, closes or is dismissed.
    TPopupListEx popupList(&application);
    instance.Listen(SilentClientLimitMs());

    ArchivePaths paths = ComputeStartupPaths(executable, GetSpecialFolder(SpecialFolder::ApplicationData, false));
    const QString crashDump = paths.DataFolder + QStringLiteral("crash.dump");
    const QString lastCrash = TakeCrashReport(crashDump);
    InstallCrashHandlers(crashDump);
    MessageTable messages(paths.DataFolder + QStringLiteral("Missing Translations.log"));
    const auto store = OpenSettingsStore();
    Settings settings;
    const QString supportAddress = ReadMakerSettings(*store).Email;
    const auto showReport = [&supportAddress](const QString &report) {
        TCrashDialog(report, supportAddress, QApplication::activeWindow()).exec();
    };
    application.SetExceptionReporter(showReport);

    int result = 0;
    {
        // The window comes on the screen in its place and colours first; its widgets are made right after that
        // frame, so the program is seen at once. Offscreen nothing is seen, and that platform cannot pass on the
        // minimum size a shown window gets once its widgets are made.
        const bool onScreen = QGuiApplication::platformName() != QLatin1String("offscreen");
        TMainForm mainForm(paths, settings, *store, messages, QCoreApplication::arguments(),
                           onScreen ? TMainForm::Creation::FrameFirst : TMainForm::Creation::Whole);
        // A later start hands its command line to the window's presence, which exists once the widgets are made.
        QObject::connect(&instance, &SingleInstance::WakeUp, &mainForm, [&mainForm](const QStringList &lines) {
            mainForm.WhenCreated([&mainForm, lines] { mainForm.Presence()->HandleCommandLine(lines); });
        });
        // The icon's pictures are read once the window is on the screen, not before its first frame.
        const auto setWindowIcon = [] { QApplication::setWindowIcon(ApplicationIcon()); };
        if (mainForm.ShowAtStart()) {
            QObject::connect(&mainForm, &TMainForm::FirstFrameShown, &application, setWindowIcon);
            mainForm.show();
        } else {
            setWindowIcon();
            mainForm.StartInTray();
        }
        // The first copy started with --show or --search does at once what a later start would ask of it.
        if (commandLine.Kind == CommandLine::Action::Show || commandLine.Kind == CommandLine::Action::Search)
            mainForm.WhenCreated([&mainForm, &commandLine] {
                mainForm.Presence()->ShowQuickTip(commandLine.SearchText,
                                                  commandLine.Kind == CommandLine::Action::Search);
            });
        if (!lastCrash.isEmpty())
            mainForm.WhenCreated([&showReport, &lastCrash] { showReport(lastCrash); });
        if (!ending)
            result = QApplication::exec();
    }
    return result;
}
