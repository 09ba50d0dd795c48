/*
 * Puts a proposal to the person on the person screen and reports the answer. After a yes her
 * screen is shown again before the tip appears.
 */
#include "screens/consort_screen.h"

#include "screens/audience/consort.h"
#include "screens/person_screen.h"
#include "shell/controller.h"
#include "shell/dialogs.h"
#include "shell/tutorial.h"
#include "state/dictionary.h"

void root::takewifeinfoact(int type) {
  const int id = infoid;
  const ConsortAnswer answer = takewife(type, id);
  if (answer == ConsortAnswer::NotAsked) return;
  if (answer == ConsortAnswer::NoVigour) return showtip(af("nohp"));

  if (audience::is_yes(answer)) showinfo(id);
  // The tutorial step is reached only on YesForFamily, because && stops at any other answer.
  const bool leads_tutorial = answer == ConsortAnswer::YesForFamily && tutorial::reach(tutorial::step::ConsortTaken);
  showtip({Name(id), af("infoact5t", static_cast<int>(answer))}, leads_tutorial ? "tutor17" : "");
}
