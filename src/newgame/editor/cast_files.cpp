/*
 * Loads and saves the editor's cast as three files that change together. A save writes staged
 * copies first and then renames them into place; both loading and saving begin by finishing a save
 * that was interrupted.
 */
#include "newgame/editor/cast_files.h"

#include "core/log.h"
#include "newgame/cast.h"
#include "newgame/editor/posts.h"
#include "person/life/faces.h"
#include "platform/files.h"
#include "state/store.h"

namespace {

constexpr const char* persons_file = "fperson.txt";
constexpr const char* faces_file = "fpersonf.txt";
constexpr const char* origins_file = "fpersonlog.txt";

std::string staged(const char* file) { return key(file, ".new"); }

/// The persons are staged last and moved last, so their staged file means that a whole save is waiting.
void finish_staged_save() {
  // Without staged persons the save never became complete, so other staged files are left unused.
  if (!platform::file_exists(staged(persons_file))) return;
  for (const char* file : {faces_file, origins_file, persons_file}) {
    // An interrupted run may have moved some files already, so each is checked.
    if (platform::file_exists(staged(file))) platform::rename_file(staged(file), file);
    platform::sync_folder();
  }
}

Cast read_files() {
  CastTexts texts;
  texts.fperson = platform::read_file(persons_file);
  texts.fpersonf = platform::read_file(faces_file);
  texts.fpersonlog = platform::file_exists(origins_file) ? platform::read_file(origins_file) : "[]";
  return parse_cast(texts);
}

}  // namespace

void addp::loadf() {
  finish_staged_save();
  // Reading comes before reset_game, so a malformed file throws while the store is still
  // untouched.
  const Cast cast = platform::file_exists(persons_file) ? read_files() : shipped_cast();
  dns::reset_game();
  for (const person& p : cast.persons) dns::persons.add(p);
  for (const Record& face : cast.faces) dns::personsface.set(face[Face::Id], face);
  dns::saveinfohistory = Records(cast.origins);
  cjobnum();
  debug_log(key(dns::persons.size()));
}

void addp::savef() {
  // Otherwise new staged faces could be paired with the persons of an older waiting save.
  finish_staged_save();
  const CastTexts texts = write_cast();
  platform::replace_file(staged(faces_file), texts.fpersonf);
  platform::replace_file(staged(origins_file), texts.fpersonlog);
  platform::replace_file(staged(persons_file), texts.fperson);
  finish_staged_save();
}
