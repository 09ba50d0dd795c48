#include "save/saving.h"

#include <chrono>
#include <utility>

#include "core/log.h"
#include "save/cipher.h"
#include "save/transaction.h"
#include "save/writer.h"
#include "state/screen_calls.h"
#include "state/store.h"

namespace {

/// The report of a save whose commit failed in the background, for the next save to make.
std::string failed_in_background;

void landed(const std::string& failure) {
  if (!failure.empty()) {
    debug_log(failure);
    failed_in_background = "1save" + failure;
  }
  if (save::on_landed) save::on_landed(failure.empty());
}

/// The report for the back end; empty when all went well.
std::string try_to_save() {
  std::string stage = "0save";
  try {
    save::keep_player_id();
    stage = "1save";
    save::finish_in_background ? save::write_live_set_and_go_on(landed) : save::write_live_set();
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
  const auto start = std::chrono::steady_clock::now();
  // The last save may still be committing: this one waits for it only once it has begun what needs no disk. When
  // that failed, the player hears of it as soon as it is known, and this save writes everything anew.
  save::settle_if_done();
  if (!failed_in_background.empty()) saveerr(std::exchange(failed_in_background, ""));
  if (!func.empty()) dns::helps["savefunc"] = std::string(func);
  onsave = true;
  const std::string report = try_to_save();
  const std::chrono::duration<double, std::milli> taken = std::chrono::steady_clock::now() - start;
  onsave = false;
  if (!failed_in_background.empty()) saveerr(std::exchange(failed_in_background, ""));
  // A quiet moment: the histories of those who died since, and of the dead read since, are squeezed again.
  save::squeeze_the_dead();
  if (!report.empty()) {
    saveerr(report);
    if (save::on_failed) save::on_failed(report);
  } else {
    if (save::on_saved) save::on_saved(taken.count());
    if (!save::finish_in_background && save::on_landed) save::on_landed(true);
  }
  return report.empty();
}

void root::forget_resume() {
  if (dns::helps.contains("savefunc")) dns::helps["savefunc"] = "";
}

void root::deletesave() {
  try {
    save::settle();
    if (save::on_retiring) save::on_retiring();
    save::retire_game();
  } catch (const std::exception& error) {
    // The new game's first save retires what is left.
    debug_log(error.what());
  }
}

void root::copysavetemp() { copysavewithname(save::live_set, save::stash_set); }
