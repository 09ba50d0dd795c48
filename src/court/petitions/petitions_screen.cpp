/*
 * Lists the pending petitions by category, shows one in detail and carries out the chosen answer.
 * showapply opens the accordion and a coroutine fills it; pressing an item calls showapplyd, whose
 * buttons lead to give_answer. An item is tied to its record by category and position in
 * dns::apply, so answered petitions are blanked where they stand and not erased. answers_to is
 * consulted both when the buttons are drawn and when one is pressed, so that the answer fits the
 * state at that moment.
 */
#include "court/petitions/petitions_screen.h"

#include <array>

#include "court/parties/party_screen.h"
#include "court/petitions/accordion_screen.h"
#include "court/petitions/cases.h"
#include "court/petitions/complaints.h"
#include "court/petitions/filing.h"
#include "court/petitions/requests.h"
#include "court/visits/encounters.h"
#include "person/person.h"
#include "screens/call_screen.h"
#include "screens/person_screen.h"
#include "shell/controller.h"
#include "shell/dialogs.h"
#include "shell/portraits.h"
#include "state/codes/accusation.h"
#include "state/codes/petition.h"
#include "state/codes/request.h"
#include "state/dictionary.h"
#include "state/language.h"
#include "state/realm.h"
#include "state/store.h"
#include "texts/petition_texts.h"

namespace {

/// One of the three buttons under a petition; without a label it is hidden.
struct Answer {
  const char* label = nullptr;
  // Called after the petition has left the list, with a copy of its record.
  void (*give)(Record petition) = nullptr;
  // Taken from root::hp, the ruler's vigour, before the answer is given.
  int cost = 0;
  bool allowed = true;
};

void attend(Record party) {
  dns::acceptapply2(party);
  root::disapply();
  root::showparty(party);
}

// A granted visit closes the list and opens the person screen for the requester. Other grants
// leave the list open, and clearapply3 then drops the requests this one has overtaken.
void grant(Record request) {
  dns::acceptapply3(request);
  if (request[0] == Request::Visit) {
    root::disapply();
    root::infoid = request[1];
    root::infoact0();
  }
  root::clearapply3();
}

// A case can be passed on when the docket has a judge who is not the person in petition[2]. The
// heir must also be at least 16.
bool may_hand_over(int docket, const Record& petition) {
  const int judge = judge_of_docket(docket);
  return judge != -1 && judge != petition[2] && (docket != Docket::BeforeHeir || who(judge).age() > 15);
}

// The array index is the button number, so an unused button is held by an empty Answer to keep the
// others in their slots.
std::array<Answer, 3> answers_to(int category, const Record& petition) {
  switch (category) {
    case Petition::Accusation:
      if (petition[0] == Accusation::BeguilingRuler) {
        return {{{"applybt0", dns::refuseapply0}, {}, {"applybt7", dns::acceptapply0, 1}}};
      }
      return {{{"applybt0", dns::refuseapply0},
               {"applybt2", dns::npcapply0, 0, may_hand_over(Docket::BeforeHeir, petition)},
               {"applybt1", dns::acceptapply0, 1}}};
    case Petition::Dispute:
      return {{{"applybt0", dns::refuseapply1},
               {"applybt3", dns::npcapply1, 0, may_hand_over(Docket::BeforeFirstConsort, petition)},
               {"applybt1", dns::acceptapply1, 1}}};
    case Petition::Party: return {{{}, {}, {"applybt4", attend, 3}}};
    case Petition::Request: return {{{"applybt0", dns::refuseapply3}, {"applybt5", grant}, {}}};
    default: return {{{}, {}, {"applybt6", answer_greeting, 1, dns::checklive(petition[1])}}};
  }
}

void disapplyd() { hide_panel("applydetail"); }

/// The other items keep their positions, since the petition is only blanked.
void remove_item(int category, int position) {
  accordion_group(category).find(key("bt", position)).destroy();
  count_accordion_group(category);
}

void showapplyd(int category, int position);

void give_answer(int category, int position, int slot) {
  const Record petition = dns::apply[category][position];
  // The person screen lies a press away, and what is done there may overtake a petition.
  const bool stands = survives_sweep(category, petition);
  // A petition that no longer stands gets an empty Answer: allowed and free of cost. It thus
  // passes both checks below, is removed, and ends with a tip instead of an effect.
  const Answer answer = stands ? answers_to(category, petition)[slot] : Answer{};
  // The button was open when drawn but the answer is barred by now, so the detail is drawn again
  // from the present state.
  if (!answer.allowed) return showapplyd(category, position);
  if (stands && root::hp() < answer.cost) return root::showtip(af("nohp"));
  disapplyd();
  // Must come before give. Granting a suit, for instance, makes both parties taken, and
  // clearapply3 would then find this very request overtaken and remove its item a second time.
  // Blank records are skipped there.
  dns::apply[category][position].clear();
  remove_item(category, position);
  if (!stands) return root::showtip(af("applymoot"));
  root::sethp(root::hp() - answer.cost);
  answer.give(petition);
}

/// The palace itself invites to its feasts.
std::string petitioner_name(int id) { return id == -1 ? af("applypal") : plain_text(title_and_name(id)); }

// An id of -1 stands for the palace: it gets a seal in place of a face, and its name cannot be
// pressed.
void show_petitioner(Node detail, int category, int id) {
  detail["text0"].set_text(af("applyp", category));
  detail["text0/namebt"].set_text(petitioner_name(id)).set_interactable(id != -1).on_click([id] {
    root::showinfo(id);
  });
  detail["Image"].set_sprite(id == -1 ? "ornaments/great_seal" : "");
  if (id != -1) root::facecamera2.addface(id, detail["Image"]);
}

void showapplyd(int category, int position) {
  const Record petition = dns::apply[category][position];
  const Node detail = panel("applydetail").on_click(disapplyd);
  detail["closebt"].on_click(disapplyd);
  detail["title"].set_text(af("apply", category));
  show_petitioner(detail, category, petition[1]);
  detail["vigour"].set_text(key(af("applyvigour"), root::hp()));
  detail["text1"].set_text(af("applyc0"));
  root::showtextwithbt(detail["text1content"], {dns::reapplys1(category, position), af("fullstop")});

  const std::array<Answer, 3> answers = answers_to(category, petition);
  for (int slot = 0; slot < std::ssize(answers); ++slot) {
    const Answer& answer = answers[slot];
    const Node button = detail[key("bt", slot)].show(answer.label != nullptr);
    if (!answer.label) continue;
    button.set_text(af(answer.label)).set_interactable(answer.allowed);
    button.on_click([=] { give_answer(category, position, slot); });
    if (answer.cost > 0) button["text0"].set_text(key("-", answer.cost));
  }
  detail.show();
}

void list_petitions(int category) {
  accordion_header(category)["helpbt"].on_click([category] { root::showtip(af("helpapply", category)); });
  for (int position = 0; position < dns::apply[category].size(); ++position) {
    const int petitioner = dns::apply[category][position][1];
    const Node item = accordion_group(category).add("applyitem", key("bt", position));
    item.set_text(dns::reapplys(category, position)).on_click([=] { showapplyd(category, position); });
    item["text0"].set_text(category == Petition::Report ? "" : af("applypp", category) + petitioner_name(petitioner));
  }
  count_accordion_group(category);
}

/// A category a frame, so that a long docket opens at once.
Task list_all_petitions() {
  for (int category = 0; category < dns::apply.size(); ++category) {
    if (category > 0) co_await next_frame();
    if (!is_panel_shown("apply")) co_return;  // whatever hid the list, it is not filled behind the scenes
    list_petitions(category);
  }
}

}  // namespace

void root::showapply() {
  // Done before the items are built, because each item takes its name from the position its record
  // holds at that time.
  dns::clearapplys();
  open_accordion(af("sysbt03"), "apply", "applybg0");
  fill_accordion(list_all_petitions());
}

void root::disapply() { close_accordion(); }

// Requests are blanked whether or not the list is open; the items are touched only while it is
// shown. The detail panel is closed too, as it may be showing a request that has just gone.
void root::clearapply3() {
  const List<int> blanked = blank_overtaken_requests();
  if (blanked.empty() || !dns::root0 || !is_panel_shown("apply")) return;
  for (const int position : blanked) remove_item(Petition::Request, position);
  disapplyd();
}
