// The start-up sequence against a loopback update site: an ordinary start
// (every file present, versions in step) from the start of the sequence to
// the main window's "DATABASE CONNECTION COMPLETED", and the first start,
// which installs everything from the site, to the hand-over to the main
// window.
#include "mainwin/view.h"
#include "mainwin/view_driver.h"
#include "core/database.h"
#include "core/program.h"
#include "startup/startup_sequence.h"
#include "support/fixtures.h"

#include "server.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextEdit>

#include <functional>
#include <memory>

using kolde_test::drive;

namespace {

// Runs the start-up sequence against site; main_window is its hand-over.
void run_sequence(kolde_site::Server& site, std::function<void()> main_window)
{
    kolde_sub::release_store();
    kolde_sub::set_builtin_addresses();
    kolde_sub::set_update_address(QString::fromStdString(site.base_url()));
    kolde_sub::StartupSequence seq({{}, {}, std::move(main_window)});
    seq.run();
}

bool start_once(kolde_site::Server& site, std::unique_ptr<view>& window)
{
    run_sequence(site, [&] {
        window = std::make_unique<view>();
        window->show();
    });
    if (!window)
        return false;
    QElapsedTimer guard;
    guard.start();
    while (!drive(*window).console()->toPlainText().contains(QStringLiteral("DATABASE CONNECTION COMPLETED")) &&
           guard.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return true;
}

}  // namespace

static void BM_StartToMainWindow(benchmark::State& state)
{
    kolde_test::ensure_app();
    kolde_test::ProgramFolder home;
    kolde_site::Server site;
    site.start();
    std::unique_ptr<view> window;
    start_once(site, window);  // first install, outside the measurement
    window.reset();
    for (auto _ : state) {
        if (!start_once(site, window)) {
            state.SkipWithError("no main window");
            break;
        }
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToMainWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_FirstStartWithInstall(benchmark::State& state)
{
    kolde_test::ensure_app();
    kolde_site::Server site;
    site.start();
    bool handed_over = false;
    const auto first_start = [&] {
        handed_over = false;
        run_sequence(site, [&] { handed_over = true; });
    };
    {
        kolde_test::ProgramFolder warm_up;  // what a process does once, outside the measurement
        first_start();
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto home = std::make_unique<kolde_test::ProgramFolder>();
        state.ResumeTiming();
        first_start();
        state.PauseTiming();
        const bool installed = handed_over && QFile::exists(home->file(QStringLiteral("kolde.mdb")));
        home.reset();
        state.ResumeTiming();
        if (!installed) {
            state.SkipWithError("no database installed or no main window");
            break;
        }
    }
}
BENCHMARK(BM_FirstStartWithInstall)->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
