#include "save/saving.h"

#include <chrono>

#include "core/log.h"
#include "save/cipher.h"
#include "save/transaction.h"
#include "save/writer.h"
#include "state/screen_calls.h"
#include "state/store.h"

namespace {

/// The report for the back end; empty when all went well.
std::string try_to_save() {
  std::string stage = "0save";
  try {
    save::keep_player_id();
    stage = "1save";
    save::finish_in_background ? save::write_live_set_and_go_on() : save::write_live_set();
    return "";
  } catch (const save::Failure& failure) {
    return failure.what();
  } catch (const std::exception& error) {
    debug_log(error.what());
    return stage + error.what();
  }
}

}  // namespace

bool root::savegame1(std::string_view func) {
  if (onsave || dns::game_is_parked()) return false;
  if (!func.empty()) dns::helps["savefunc"] = std::string(func);
  onsave = true;
  const auto start = std::chrono::steady_clock::now();
  const std::string report = try_to_save();
  const std::chrono::duration<double, std::milli> taken = std::chrono::steady_clock::now() - start;
  onsave = false;
  if (!report.empty()) {
    saveerr(report);
  } else if (save::on_saved) {
    save::on_saved(taken.count());
  }
  return report.empty();
}

void root::forget_resume() {
  if (dns::helps.contains("savefunc")) dns::helps["savefunc"] = "";
}

void root::deletesave() {
  try {
    save::retire_game();
  } catch (const std::exception& error) {
    // The new game's first save retires what is left.
    debug_log(error.what());
  }
}

void root::copysavetemp() { copysavewithname(save::live_set, save::stash_set); }
