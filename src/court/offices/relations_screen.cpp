/*
 * Runs the chooser for a child's mentor, companions or spouse, from opening it to applying the
 * answer. Clicks change only `chosen`; confirming compares it with the present relation, sums up a
 * preview of the loyalties and asks the player, and only a yes changes the child. The previews
 * live in each person's `temployalty`, so they are wiped before a new one is summed and again
 * before the choice is applied.
 */
#include "court/offices/relations_screen.h"

#include <array>

#include "court/offices/appointments.h"
#include "court/offices/candidates.h"
#include "court/offices/chooser_screen.h"
#include "court/offices/relations.h"
#include "person/person.h"
#include "screens/person_screen.h"
#include "shell/controller.h"
#include "shell/dialogs.h"
#include "state/dictionary.h"
#include "state/language.h"
#include "state/store.h"
#include "state/titles.h"

namespace {

/// A mentor or a spouse takes only the first slot.
using Slots = std::array<int, 2>;

// An empty slot is -1. It is read again when the question is answered, not copied into the
// question.
Slots chosen{-1, -1};

person& child() { return who(root::infoid); }

Slots present_relation(int mode) {
  if (mode == Choice::Companions) return {child().fr0, child().fr1};
  return {mode == Choice::Mentor ? child().ma : child().par, -1};
}

std::string role_of(int mode) {
  if (mode == Choice::Spouse) return plain_text(af(child().sex == Sex::Male ? "srela13" : "srela18"));
  return plain_text(af(mode == Choice::Mentor ? "srela5" : "srela19"));
}

void put_in_slot(int mode, int slot, int id) {
  chosen[slot] = id;
  const Node row = panel("chooselist1")[key("bt", slot)];
  show_pick(row, role_of(mode), id, mode != Choice::Spouse);
  // A click on a filled slot empties it through this same function, and an empty slot takes no
  // clicks.
  row.set_interactable(id != -1).on_click([mode, slot] { put_in_slot(mode, slot, -1); });
}

bool is_chosen(int id) { return id == chosen[0] || id == chosen[1]; }

// A mentor or spouse replaces the earlier pick. Companions fill slot 0, then slot 1, and with both
// taken the player has to empty one first. Someone already chosen is ignored, so no one fills both
// slots.
void pick(int mode, int id) {
  if (is_chosen(id)) return;
  if (mode != Choice::Companions || chosen[0] == -1) return put_in_slot(mode, 0, id);
  if (chosen[1] == -1) return put_in_slot(mode, 1, id);
  root::showtip(af("hasfr"));
}

void forget_preview() {
  // Previews add to what is there: without this, confirming twice would show a mentor's loss of 30
  // as 60.
  for (const int id : dns::liveperson) who(id).temployalty = 0;
}

void make_match() {
  if (const int id = chosen[0]; id != -1 && marries_against_family(who(id), child())) {
    // This only tells the player; the match is ordered all the same.
    root::showtip({af("refuprincepar0"), dns::renamel(id), af("refuprincepar1"), Name(id), af("refuprincepar2")});
  }
  order_match(child(), chosen[0]);
}

void apply_choice(int mode) {
  forget_preview();
  if (mode == Choice::Mentor) child().setma(chosen[0]);
  if (mode == Choice::Companions) give_companions(child(), chosen[0], chosen[1]);
  if (mode == Choice::Spouse) make_match();
  root::dischoosepforma();
  root::showinfo(root::infoid);
}

void confirm_choice(int mode) {
  forget_preview();
  // An unchanged choice closes the chooser without a question.
  if (chosen == present_relation(mode)) return root::dischoosepforma();
  if (mode == Choice::Spouse && chosen[0] != -1 && who(chosen[0]).checkrefusemarryorder(root::infoid)) {
    // The chooser stays open after a refusal, so that someone else can be picked.
    return root::showtip({Name(chosen[0]), af("refusepar")});
  }
  if (mode == Choice::Mentor) preview_mentor(child(), chosen[0]);
  if (mode == Choice::Companions) preview_companions(child(), chosen[0], chosen[1]);
  if (mode == Choice::Spouse) preview_match(child(), chosen[0]);
  // The preview has to be summed before this point, since the text with the loyalties is made
  // here.
  root::showaskwithrect({af("askchangema"), Name(root::infoid), with_loyalty_preview(af("askchangema", mode))},
                        [mode] { apply_choice(mode); });
}

void choose_relation(int mode, const char* page_key) {
  open_chooser({.mode = mode,
                .title = plain_text({Name(root::infoid), af("choosefor", mode)}),
                .page_key = page_key,
                .pick = [mode](int id) { pick(mode, id); },
                .is_picked = is_chosen,
                .confirm = [mode] { confirm_choice(mode); },
                .cancel = root::dischoosepforma});
  chosen = present_relation(mode);
  for (int slot = 0; slot < (mode == Choice::Companions ? 2 : 1); ++slot) {
    // Someone who has died or can't be found is shown as an empty slot.
    const person* present = dns::persons.find(chosen[slot]);
    put_in_slot(mode, slot, present && present->live() ? present->id : -1);
  }
}

}  // namespace

void root::infoact8() { choose_relation(Choice::Mentor, "mabt0"); }

void root::infoact9() { choose_relation(Choice::Companions, "mabt1"); }

void root::infoact11() {
  // For a child who is not yet adult nothing opens.
  if (is_adult(child())) choose_relation(Choice::Spouse, "mabt2");
}
