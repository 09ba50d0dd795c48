/*
 * Puts an offence before the ruler, offers the fitting punishments and passes the one confirmed.
 * showpunish stores the offence, stops the game through dns::ongame and keeps the name of the call
 * to send afterwards. A press runs choose, which stores the punishment and asks for confirmation;
 * the dialog then calls gopunish by name. gopunish passes the sentence, lets the game run again
 * and sends the stored call. The three variables below carry this state between the steps, so one
 * sentencing can be open at a time.
 */
#include "court/petitions/punishment_screen.h"

#include <utility>

#include "core/guard.h"
#include "core/numbers.h"
#include "court/petitions/cases.h"
#include "court/petitions/sentence.h"
#include "court/visits/encounters.h"
#include "person/family.h"
#include "person/person.h"
#include "shell/dialogs.h"
#include "shell/person_card.h"
#include "state/codes/accusation.h"
#include "state/codes/event.h"
#include "state/codes/petition.h"
#include "state/codes/punishment.h"
#include "state/dictionary.h"
#include "state/language.h"
#include "state/store.h"
#include "texts/petition_texts.h"

namespace {

std::string punishfunc;  ///< sent once the sentence is passed
int punishnum = -1;      ///< the punishment chosen
Record punishcontent;    ///< the offence on display

void gopunish() {
  hide_panel("punish");
  // After a sentence punishnum is back at -1, so a repeated confirmation ends here and the
  // sentence is not passed twice.
  if (punishnum == -1) return;
  guard("sentence", [] { pass_sentence(punishcontent, punishnum); });
  punishnum = -1;
  dns::ongame = true;
  // The name is taken out before send runs. If the call opens another sentencing, the name stored
  // by it is not wiped afterwards.
  send(std::exchange(punishfunc, {}));
}

// The confirmation dialogs are given the text "gopunish", which has to match this key.
const Callbacks callbacks{{"gopunish", gopunish}};

const std::string& judge_of(const Record& offence) {
  if (offence[0] == Event::AccusationProvedByHeir) return af("punisht12");
  return af(offence[0] == Event::DisputeProvedByConsort ? "punisht13" : "punisht11");
}

Segments finding(const Record& offence) {
  const int category = category_of_offence(offence);
  const int kind = offence[Case::Kind];
  const int offender = offence[Case::Accused];
  if (category == Petition::Accusation && kind == Accusation::AttemptOnRuler) {
    return {af("punisht00"), title_and_name(offender), af("apply0", kind, 0), af("punisht01")};
  }
  const int accuser = offence[Case::Accuser];
  // Not every offence carries a victim; -1 stands in, and no post is looked up for it.
  const int victim = offence.at_or(Case::Victim, -1);
  return {dns::persons.contains(accuser) ? title_and_name(accuser) : af("punisht02"),
          dns::reapplys0(category, kind, 0, 0, who(offender).rejobint(), offender,
                         victim == -1 ? -1 : who(victim).rejobint(), victim),
          af("punisht10"), judge_of(offence), af("punisht14")};
}

// Any sentence but a pardon also names the false child, when the offence involves one.
Segments label_of(int punishment) {
  Segments label{af("punish", punishment)};
  const int child = false_child_of(punishcontent);
  if (child != -1 && punishment != Punishment::Pardon) label.add(af("，"), Name(child), af("punish8_1"));
  return label;
}

// One relative for whom bahu holds is enough to turn the whole sentence down with a tip. Otherwise
// the living kin are listed in the question, or a blank text if there are none.
void ask_with_kin(int offender, Segments question) {
  Segments kin;
  for (const int id : dns::getfami3withpunish(offender)) {
    if (who(id).bahu()) return root::showtip({af("bahupunish1"), title_and_name(offender), af("bahupunish2")});
    if (id != offender && dns::checklive(id)) kin.add("\n", title_and_name(id));
  }
  root::showaskwithrect(question.add("\n", af("punishask2"), kin.empty() ? af("pblank1") : kin), "gopunish");
}

void choose(int punishment) {
  const int offender = punishcontent[Case::Accused];
  // The offender's own bahu blocks every choice except a pardon.
  if (punishment != Punishment::Pardon && who(offender).bahu()) {
    return root::showtip({title_and_name(offender), af("bahupunish0")});
  }
  punishnum = punishment;
  const Segments question{af("punishask0"), Name(offender), af("punishask3"), label_of(punishment), af("punishask1")};
  if (is_one_of(punishment, Punishment::ExecutionKinExiled, Punishment::ExecutionKinEnslaved)) {
    return ask_with_kin(offender, question);
  }
  root::showask(question, "gopunish");
}

void open_sentencing() {
  const Node screen = panel("punish");
  screen["title"].set_text(af("punishtitle"));
  fill_person_card(screen["face"], punishcontent[Case::Accused]);
  root::showtextwithbt(screen["Image/Text"], finding(punishcontent));
  const Node list = screen["list/content"].clear();
  for (const int punishment : fitting_punishments(punishcontent)) {
    list.add("punishbt", key("bt", punishment))
        .set("lenient", punishment == Punishment::Pardon)
        .set("deadly", between(punishment, Punishment::Execution, Punishment::ExecutionKinEnslaved))
        .set_text(plain_text(label_of(punishment)))
        .on_click([punishment] { choose(punishment); });
  }
  screen.show();
}

}  // namespace

void root::showpunish(Record content, std::string func) {
  // An offence that needs no sentence sends func at once, so whatever waits on it carries on.
  if (!awaits_sentence(content)) return send(func);
  punishcontent = std::move(content);
  // The game is stopped only once the screen has opened; if opening fails, func is sent and the
  // game is not left waiting.
  if (!guard("sentencing", open_sentencing)) return send(func);
  dns::ongame = false;
  punishfunc = std::move(func);
}
