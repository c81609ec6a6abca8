// frame_bench.cpp: what a frame and the start-up cost: the busy play frame,
// and loading data.dat with its check.
#include "bench/busy_frame.h"
#include "settings.h"
#include "headless/headless.h"
#include "shell/archive.h"
#include <benchmark/benchmark.h>

namespace {

// frame_update and frame_draw of the busy frame; the state is put back from
// its saved copy first, a few kilobytes copied, no allocation.
void BM_BusyFrame(benchmark::State &st) {
   static BUSY_FRAME busy;
   if (!busy_frame_start(&busy)) {
      st.SkipWithError("cannot build the busy frame (is data.dat there?)");
      return;
   }
   for (auto _ : st) {
      busy_frame_run(&busy);
      benchmark::DoNotOptimize(busy.buffer->line[0][0]);
      benchmark::ClobberMemory();
   }
   busy_frame_stop(&busy);
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

// Loading data.dat as the game does at start-up, its check included.
void BM_ArchiveLoad(benchmark::State &st) {
   if (!headless_start()) {
      st.SkipWithError("data.dat cannot be loaded");
      return;
   }
   packfile_password(TOLVANE_PASSWORD);
   for (auto _ : st) {
      DATAFILE *datafile = archive_load(TOLVANE_DATA_DAT, NULL);
      if (!datafile) {
         st.SkipWithError("data.dat did not load");
         break;
      }
      st.PauseTiming();
      unload_datafile(datafile);
      st.ResumeTiming();
   }
}
BENCHMARK(BM_ArchiveLoad)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
