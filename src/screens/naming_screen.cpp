/*
 * Opens the panel for naming a newborn with a random name filled in, and on confirmation stores
 * the name through answers::name_newborn, hides the panel and sends `func`, which lets the caller
 * go on.
 */
#include "screens/naming_screen.h"

#include "core/guard.h"
#include "core/random.h"
#include "person/person.h"
#include "screens/event_answers.h"
#include "shell/dialogs.h"
#include "shell/portraits.h"
#include "state/dictionary.h"
#include "state/language.h"
#include "state/store.h"
#include "state/titles.h"

namespace {

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  // "  Ann " starts at 2 and ends at 4, giving 3 letters; text of spaces alone gives "".
  return first == text.npos ? "" : text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

}  // namespace

void root::showrename(int type, int cid, std::string func) {
  const bool is_rulers_own = type != 1;
  const Node naming = panel("rename");
  const Node sheet = naming["Image"];
  const Node field = sheet["input0/InputField"];
  const auto confirm = [=] {
    // Trimmed again, since the cut can leave a space at the end. An empty name keeps the panel
    // open.
    const std::string name = trimmed(cut_typed_name(trimmed(field.text())));
    if (name.empty()) return showtip(af("noentername"));
    guard("naming", [&] { answers::name_newborn(who(cid), name, is_rulers_own); });
    naming.hide();
    send(func);
  };

  sheet["title"].set_text(af("renametitle"));
  facecamera0.addface(cid, sheet["face"].set_sprite(""));
  sheet["Text"].set_text(
      plain_text({af("renamet0"), is_rulers_own ? dns::nver(cid) : af("renamet1_0"), af("renamet2")}));
  sheet["input0"].set_text(dns::helps.get("hnamel"));
  field.set_text(random_pick(who(cid).sex == Sex::Male ? dns::namef3 : dns::namef4)).on_submit(confirm);
  sheet["bt"].set_text(af("enterbt")).on_click(confirm);
  naming.show();
}
