// The saved games that the benchmarks of an aged game read: the data folder named by VERMILION_BENCH_DATA.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "platform/files.h"
#include "platform/preferences.h"
#include "state/dictionary.h"

/// The folder named by VERMILION_BENCH_DATA; null, with the benchmark skipped, when there is none.
inline const char* bench_data_folder(benchmark::State& state) {
  const char* folder = std::getenv("VERMILION_BENCH_DATA");
  if (!folder) state.SkipWithError("VERMILION_BENCH_DATA names no data folder");
  return folder;
}

/// Makes `folder` the game's data folder, with its preferences and stores.
inline void open_data_folder(const std::filesystem::path& folder) {
  platform::set_data_folder(folder);
  platform::reload_preferences();
  dns::init();
}
