/*
 * Shows the ambush notice as a dialog, and does nothing while `dns::root0` is unset.
 */
#include "court/parties/ambush_notice.h"
#include "shell/dialogs.h"
#include "state/dictionary.h"
#include "state/store.h"

void root::showambush(const std::string& title, int victim) {
  if (dns::root0) showenterwithbt({title, Name(victim), af("partyevents0")}, "partyevents0");
}
