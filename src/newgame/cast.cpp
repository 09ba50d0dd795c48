/*
 * Turns the cast's three JSON texts into a Cast and back, and puts a Cast into the store. Parsing
 * fills a separate object and throws on the first fault, so a caller can reject a bad text before
 * it installs anything. The persons are read first, because their ids are what faces and history
 * entries are checked against.
 */
#include "newgame/cast.h"

#include "core/json.h"
#include "core/resources.h"
#include "person/life/faces.h"
#include "state/list_json.h"
#include "state/store.h"

namespace {

constexpr int shortest_entry = 4;  ///< owner, year, month, code

template <class T>
std::vector<T> read_list(std::string_view text) {
  auto list = list_from_json<T>(text);
  if (!list) fail("not a well-formed list");
  return std::move(*list);
}

template <class Read>
void read_form(const char* form, Read read) {
  // Throws the error again with the form's name in front, so that the message tells which of the
  // three texts is at fault.
  try {
    read();
  } catch (const Error& error) {
    fail(key(form, ": ", error.what()));
  }
}

void require_owned(const Record& record, int least_size, const IdSet& ids) {
  // The length is checked first because the owner's id is read from record[0] next.
  if (record.size() < least_size) fail(to_string(record) + " is cut short");
  if (!ids.contains(record[0])) fail(key("person ", record[0], " is not in the cast"));
}

void require_sound(const person& p, const IdSet& ids) {
  if (p.sex != Sex::Male && p.sex != Sex::Female) fail(key("person ", p.id, " has the sex ", p.sex));
  // A tie of -1 means that there is none. Any other must lead into the cast, since passes such as
  // addp::setlo0 look up tied persons by id.
  for (const int id : record_of(p.fa, p.mo, p.ma, p.par, p.cds.keys(), p.cds0.keys(), p.apps.keys())) {
    if (id != -1 && !ids.contains(id)) fail(key("person ", p.id, " is tied to ", id, ", who is not in the cast"));
  }
}

}  // namespace

Cast parse_cast(const CastTexts& texts) {
  Cast cast;
  IdSet ids;
  read_form("fperson", [&] {
    for (const std::string& text : read_list<std::string>(texts.fperson)) {
      cast.persons.push_back(person::load(text));
      const int id = cast.persons.back().id;
      if (id < 1 || id > Persons::max_id) fail(key(id, " is no person's id"));
      ids.insert(id);
    }
    // Needs a loop of its own: a person may be tied to someone who stands later in the text, so
    // all ids must be known first.
    for (const person& p : cast.persons) require_sound(p, ids);
  });
  read_form("fpersonf", [&] {
    for (const std::string& text : read_list<std::string>(texts.fpersonf)) {
      cast.faces.push_back(Record(read_list<int>(text)));
      require_owned(cast.faces.back(), Face::Size, ids);
    }
  });
  read_form("fpersonlog", [&] {
    cast.origins = json::records_of(json::parse(texts.fpersonlog));
    for (const Record& entry : cast.origins) require_owned(entry, shortest_entry, ids);
  });
  return cast;
}

Cast shipped_cast() {
  const auto form = [](const char* name) { return std::string(resource(key("preperson/", name))); };
  Cast cast = parse_cast({form("fperson"), form("fpersonf"), form("fpersonlog")});

  IdSet ids;
  IdSet with_face;
  for (const person& p : cast.persons) ids.insert(p.id);
  for (const Record& face : cast.faces) with_face.insert(face[Face::Id]);
  for (const int id : {FounderId, ProposerId}) {
    if (!ids.contains(id)) fail(key("fperson: person ", id, " is missing"));
  }
  if (!with_face.contains(FounderId)) fail("fpersonf: the founder has no face");
  return cast;
}

void install_cast(const Cast& cast) {
  for (const person& p : cast.persons) dns::persons.add(p).oc = true;
  for (const Record& face : cast.faces) dns::savenewface(dns::personsface.set(face[Face::Id], face));
  dns::saveinfohistory = Records(cast.origins);
  // Each entry is kept twice, in the unsaved history and with its owner, who must have been added
  // above.
  for (const Record& entry : cast.origins) who(entry[0]).history.push_back(entry);
}

CastTexts write_cast() {
  std::vector<std::string> persons;
  for (person& p : dns::persons) {
    // Cleared before save(), so the text is made from an unmarked person. The loop runs by
    // reference, so the mark is gone from the store as well.
    p.oc = false;
    persons.push_back(p.save());
  }
  std::vector<std::string> faces;
  for (const auto& [id, face] : dns::personsface) {
    faces.push_back(list_to_json(std::vector<int>(face.begin(), face.end())));
  }
  return {list_to_json(persons), list_to_json(faces),
          json::compose([](json::Writer& out) { json::write(out, dns::saveinfohistory); })};
}
