// The cast editor's screens: the person list and form "addp", the pickers "list", the face editor "creatface" and the
// post map "jobmap". None of them plays a sound.
#pragma once

#include <string>

#include "platform/scene.h"

namespace addp {

/// Opens the editor on its files, or says why they can't be read. Sets `dns::onedit` for good.
void start();
/// Says why the editor can't be used; its only button quits.
void refuse(const std::string& reason);
/// Shows a message for a few seconds, over everything and without blocking.
void tell(const std::string& message);

/// Redraws all of the form but its typed fields.
void refreshperson();
/// Puts the stored prestige into its field, after a tag has changed it.
void refreshpre();

// The pickers.
void choosetag(int id);
void choosejob(int id);
void choosepar(int id);
void choosema(int id);
void editfeel(int id);

void editface(int id);
/// Draws a person as the game will.
void refreshface(int id, Node image);
void showjobmap();

}  // namespace addp
