/*
 * Times painting an official's portrait at a given size, drawing on 100 faces made before the
 * timed loop. Each face is painted once up front, and later rounds go through them again in turn.
 */
#include <benchmark/benchmark.h>

#include "newgame/portrait_painter.h"
#include "person/life/faces.h"
#include "person/person.h"
#include "state/codes/costume.h"
#include "state/codes/nation.h"

namespace {

/// Choosing and painting the layers of an official, with the sprites cached but not the portrait.
void compose_portrait(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  person official;
  official.setage(50);
  official.sp = Costume::Official;
  List<Record> faces;
  for (int i = 0; i < 100; ++i) {
    faces.push_back(dns::creatface(official.id, official.sex, Nation::Realm));
    paint_portrait(portrait_layers(official, faces.back()), size);
  }
  int next = 0;
  for ([[maybe_unused]] auto iteration : state) {
    // Without this a face that comes round again could be answered from the portraits painted
    // earlier, and its painting would go untimed.
    forget_painted_portraits();
    benchmark::DoNotOptimize(paint_portrait(portrait_layers(official, faces[next++ % faces.size()]), size));
  }
}
BENCHMARK(compose_portrait)->Arg(192)->Arg(384)->Unit(benchmark::kMillisecond);

}  // namespace
