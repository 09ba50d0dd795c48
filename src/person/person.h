#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/id_map.h"
#include "core/ordered.h"
#include "core/packed_records.h"
#include "core/record.h"
#include "person/dear_and_hated.h"
#include "person/edited.h"
#include "state/codes/sex.h"

/// Counts the writes to what the index of posts and ranks reads of the records: posts, ranks, and the marks of changes
/// waiting to be confirmed. A rebuild of that index that finds the count, and all else it reads, as the last one left
/// them has nothing to change.
inline std::uint64_t standing_writes = 0;

/// A mark of a change of post waiting to be confirmed, read as the int it holds; a write that changes it is counted in
/// `standing_writes`.
class PendingMark {
 public:
  constexpr explicit PendingMark(int value) : value_(value) {}
  PendingMark(const PendingMark&) = default;
  /// A record written whole over another, as the cast editor writes one, passes through here and brings its post and
  /// rank along: that write counts whatever the mark holds.
  PendingMark& operator=(const PendingMark& other) {
    ++standing_writes;
    value_ = other.value_;
    return *this;
  }
  PendingMark& operator=(int value) {
    if (value != value_) ++standing_writes;
    value_ = value;
    return *this;
  }
  constexpr operator int() const { return value_; }  // NOLINT(google-explicit-constructor)

 private:
  int value_;
};
static_assert(sizeof(PendingMark) == sizeof(int) && alignof(PendingMark) == alignof(int), "the record keeps its layout");

/// One person of the game, living or dead. Every link is a person id, -1 for nobody.
///
/// A property that only stores is a public field. One with a rule, a scale or the change mark is
/// read with `name()` and written with `setname(value)`.
class alignas(64) person {
  // What the month reads of many persons in turn comes first, in the order in which a walk through a circle reads it:
  // the links and the place, rank and age of whoever is met, the loyalty map and the tags of whoever a change reaches,
  // and the children and pupils through which it passes on. A record begins a line of memory, so a person met costs
  // one line for the first 64 bytes, and one for each container asked, rather than a line for each field.

  /// The stamp of the last change to a container of the stored form; see `edits`.
  mutable std::uint64_t revision_ = 0;

 public:
  int id = 0;
  CircleField fa{-1};    ///< recorded father
  CircleField mo{-1};    ///< recorded mother; the ruler, for the ruler's children
  CircleField ma{-1};    ///< mentor
  CircleField par{-1};   ///< spouse or betrothed
  WeddingWait waitm{0};  ///< months until the wedding; below 1 means married to `par`
  int sex = Sex::Male;
  PlaceInt pos{0};  ///< current place
  int eff = 0;  ///< power score, as of the last `reseteff`; never saved

 private:
  // The values behind the setters.
  int age_ = 0;
  int job_ = 0;
  int jobl_ = 0;
  int pjob_ = 0;
  bool live_ = true;
  bool leave_ = false;

 public:
  bool oc = true;       ///< changed since the last save
  bool isbahu = false;  ///< overbearing, as of the last `resetbahu`; never saved

  Edited<IdMap, DearAndHated> loyalty{revision_};  ///< this person's stored loyalty toward each id
  MarkedSet tags{revision_};                       ///< lasting traits, `Tag::`
  EditedSet cds{revision_};                        ///< recorded children
  int fa0 = -1;                                    ///< birth father, when recorded under another
  int mo0 = -1;                                    ///< birth mother, when recorded under another
  int rfa = -1;                                    ///< real father of a child born to a lover
  int par0 = -1;                                   ///< partner at conception
  EditedSet apps{revision_};                       ///< pupils

 private:
  // With the public numbers below they make the rest of the stored slots, so that the slots of a record lie close.
  int skill0_ = 0;
  int skill1_ = 0;
  int skills0_ = 100;
  int skills1_ = 100;
  int bl_ = 0;
  int pre_ = 0;
  int toid_ = -1;
  int pastlife_ = -1;
  int nextlife_ = -1;
  int oid_ = -1;
  int nid_ = -1;
  bool spare_ = false;

 public:
  // ---- Who this is

  int namel = 0;        ///< surname index
  int namef = 0;        ///< given-name index, into the list of the person's sex
  bool namels = false;  ///< the surname is the one the player typed
  bool namefs = false;  ///< the given name is one the player typed
  int birthm = 1;       ///< birth month, 1..12
  int birthd = 1;       ///< birth day
  int deadyear = 0;     ///< year of death
  int cha = 0;          ///< character type, 0..3
  int prov = 0;         ///< home province
  int lpos = 0;         ///< remembered earlier place, 0 none
  int isgen = 0;        ///< 1 when the grade is military, 0 when civil
  int illtimer = 0;     ///< months of the present illness
  int blacknum = 0;     ///< misdeed count, read as a percentage chance
  int mourning = 0;     ///< months of mourning left

  int age() const { return age_; }
  void setage(int years);
  bool live() const { return live_; }
  void setlive(bool value);
  /// Has left the court. A child of the ruler who leaves is announced as an event.
  bool leave() const { return leave_; }
  void setleave(bool value);
  /// Starred by the player. The ruler never is, and at most 100 persons are.
  bool onstar() const;
  void setonstar(bool value);

  // ---- Fractional values, kept in hundredths

  /// The two skills, at most 100.
  float skill0() const { return from_hundredths(skill0_); }
  float skill1() const { return from_hundredths(skill1_); }
  void setskill0(float value);
  void setskill1(float value);
  void addskill0(float change) { setskill0(skill0() + change); }
  void addskill1(float change) { setskill1(skill1() + change); }
  /// Growth factors of the two skills.
  float skills0() const { return from_hundredths(skills0_); }
  float skills1() const { return from_hundredths(skills1_); }
  void setskills0(float value);
  void setskills1(float value);
  /// Inherited value, 0..100: a newborn gets the mean of its parents'.
  float bl() const { return from_hundredths(bl_); }
  void setbl(float value);
  /// Prestige, held within -100..100.
  float pre() const { return from_hundredths(pre_); }
  void setpre(float value);
  void addpre(float change) { setpre(pre() + change); }

  // ---- Other identities

  int fakeid = -1;        ///< impostor link
  int fakeid1 = -1;       ///< impostor link
  int fakeid2 = -1;       ///< backup copy made when an identity is taken over
  int lostmemoryid = -1;  ///< backup copy made at memory loss

  /// Screens show this other person instead.
  int toid() const { return toid_; }
  void settoid(int other) { store(toid_, other); }
  /// The earlier person whom this one continues.
  int pastlife() const { return pastlife_; }
  void setpastlife(int other) { store(pastlife_, other); }
  /// The person who continues this one.
  int nextlife() const { return nextlife_; }
  void setnextlife(int other) { store(nextlife_, other); }
  /// The person of whom this one is a copy or an impostor.
  int oid() const { return oid_; }
  void setoid(int other) { store(oid_, other); }
  /// The copy made of this person.
  int nid() const { return nid_; }
  void setnid(int other) { store(nid_, other); }

  // ---- Ties; the closest (`fa`, `mo`, `par`, `ma`, `cds`, `apps` and the birth parents) come first

  int marryyear = 0;  ///< years since the last wedding
  int dparn = 0;      ///< spouses who died while married to this person
  int master = -1;    ///< employer
  int fr0 = -1;       ///< first companion
  int fr1 = -1;       ///< second companion
  int ben = -1;       ///< patron this person went over to
  int pleadid = -1;   ///< whom this person pleads for
  int pfami = -1;     ///< close relative accused in a pending case, noted at an audience
  int lookinto = -1;  ///< whom this person investigates

  EditedSet cds0{revision_};          ///< birth children recorded under other parents
  EditedSet employee{revision_};      ///< persons whose `master` this is
  EditedSet didwife{revision_};       ///< former partners of broken betrothals and marriages
  Edited<IdList> didsave{revision_};  ///< persons rescued, in order, repeats kept

  // ---- Never saved

  int sexnum = 0;       ///< the ruler's night visits this month
  int sp = 0;           ///< spare value
  PendingMark tempjob{-1};  ///< post or rank of a change not yet confirmed, -1 none
  int temployalty = 0;      ///< loyalty change previewed for it
  PendingMark tempen{-1};   ///< whose appointment would displace this person

  // ---- Tags, flags and history (traits.cpp); `tags` comes first

  MarkedSet flags{revision_};  ///< states and once-only marks, `Flag::`
  PackedRecords history;       ///< [owner, year, month, code, parameters...], oldest first

  bool hastag(int tag) const { return tags.marks().holds(tags, tag); }
  bool hasflag(int flag) const { return flags.marks().holds(flags, flag); }
  /// Sets all the flags at once, as when one person takes over another's.
  void setflags(const IdSet& values);
  void addflag(int flag);
  void removeflag(int flag);
  /// Gains or loses a tag, with what that does to prestige and the news of an illness.
  void addtag(int tag);
  void removetag(int tag);
  /// Ceases to count as the child of the recorded parents.
  void removetag21();
  /// Bears one of the four lasting injuries.
  bool isdefo() const;
  /// Writes [code, parameters...] into this person's history, the month's log and the save queue.
  void addhistory(std::span<const int> entry);
  void addhistory(const Record& entry) {
    addhistory(std::span<const int>(std::to_address(entry.begin()), static_cast<std::size_t>(entry.size())));
  }
  /// `p.addhistory(History::X, titled(p), other.id, 3)`: ints, and records that are spliced in.
  template <class... Fields>
  void addhistory(int code, const Fields&... fields) {
    if constexpr (fixed_record<int, Fields...>) {
      const auto entry = record_array(code, fields...);
      addhistory(std::span<const int>(entry));
    } else {
      thread_local Record entry;  // copied at once, so its room serves the next entry
      addhistory(record_into(entry, code, fields...));
    }
  }
  /// The year and month that an entry written now is dated with.
  static std::array<int, 2> history_date();
  /// `addhistory` with the date read beforehand, as for one entry written to several persons.
  void addhistory(std::array<int, 2> date, std::span<const int> entry);

  // ---- Titles (titles.cpp)

  /// Title code: own post, rank or grade, else one borrowed from kin. `ontemp` counts `tempjob`.
  int rejobint(bool ontemp = false) const;
  /// That title as text.
  std::string rejobints(bool ontemp = false) const;
  /// The grade as text.
  std::string rejoblints() const;
  /// The family title ("wife of ...") shown on the appointment screens.
  std::string refjobs() const;
  /// Belongs to a foreign court; with `withpos` its lesser members count only away from the capital.
  bool isfori(bool withpos = false) const;
  /// The portrait has the colouring of the foreign court that the rank belongs to, if any.
  bool checkforiface() const;

  // ---- Post, grade and rank (standing.cpp)

  /// Post, `Post::`. A promotion may make siblings envious. A minor is refused the household posts 6 to 10.
  int job() const { return job_; }
  void setjob(int post);
  /// Grade, 1 highest to 9 lowest, 0 none. The first rise to 1..5 may stir feelings for the ruler.
  int jobl() const { return jobl_; }
  void setjobl(int grade);
  /// Rank, `Rank::`; negative when disgraced. A minor is refused a consort's rank.
  int pjob() const { return pjob_; }
  void setpjob(int rank);
  /// Holds a grade from 1 to 5.
  bool has_high_grade() const { return jobl_ >= 1 && jobl_ <= 5; }

  /// Appoints to post `j`, moves the household and updates the index of holders. `Post::None` dismisses and keeps the
  /// grade, `Post::Dismissed` takes the grade too, `Post::Unchanged` only updates the index.
  void changejob(int j);
  /// Loses post and grade and resents `npcid` for it (-1 the ruler, -2 nobody).
  void lostjob(int npcid);
  /// The same, after the treasury has confiscated part of the person's wealth.
  void lostjobwithmoney(int npcid);
  /// Surname and home province are those of a noble clan.
  bool checkshijia0() const;
  /// Of a noble clan, or tied to one by parent, mentor or partner.
  bool checkshijia() const;

  // ---- Power (power.cpp)

  /// The ruler, or holds a great rank or a high grade.
  bool ispowerful0() const;
  /// The same of this person or of a living partner, parent, grandparent or child.
  bool ispowerful() const;
  int geteff() const { return eff; }
  /// Recomputes, stores and returns the power score.
  int reseteff();
  /// Recomputes the overbearing mark: mightier than the ruler and not devoted to her.
  void resetbahu();
  /// Alive and overbearing.
  bool bahu() const { return live_ && isbahu; }
  /// The overbearing person (of sex `tempsex`, 0 for either) who favours this one most, or -1.
  int getfbahu(int tempsex = 0) const;

  // ---- Household occasions (occasions.cpp)

  /// Holds or asks for the feast of a first or a decade birthday that falls in this month.
  void birthday();
  /// A family dispute with `tid` in which a relative sides with this person.
  void event659(int tid);
  /// The same, begun by `tid`, who is the worse for it.
  void event660(int tid);

  // ---- Love (love.cpp). 70 and above is being in love. Between adults only; the ruler feels none.

  mutable Edited<IdMap> love{revision_};  ///< this person's love for each id; `getlove` clamps it in place
  Edited<IdMap> relove{revision_};        ///< mirror: each id's love for this person

  /// Love for `id0`, 0..100.
  int getlove(int id0) const;
  void setlove(int id0, int value);
  /// Changes love by the rules of falling in love; with `h` a new love displaces all others.
  void addlove(int id0, int add, bool h = false);
  /// May love `id0`; with `withlowlove` a dislike does not forbid it.
  bool checkcanlove(int id0, bool withlowlove) const;
  /// The same, and the ages differ by at most `ages` years.
  bool checkcanlovewithage(int id0, bool lowlove, int ages) const;
  /// May fall in love with `id0` now; with `cantcover` another living love forbids it.
  bool checkfallin(int id0, bool cantcover) const;
  /// The living person loved most, or -1 when in love with nobody.
  int findlove() const;
  /// The first living person other than `pid` that this one is in love with, or -1.
  int findlovewithoutid(int pid) const;
  /// Is free to love `pid`, or already does.
  bool islove(int pid) const;
  /// Cuts every love between this person and the family to 69.
  void checkilove();
  /// Is pregnant; with `c20` a birth in this month counts too.
  bool checkpreg(bool c20) const;
  /// Knows `pid` as family or through any feeling.
  bool checkknow(int pid) const;

  // ---- Loyalty (loyalty.cpp, ripple.cpp). Toward the ruler it reads 30 above the stored value.

  /// Mirror of `loyalty`: each id's stored loyalty toward this person. Its marks find a disgraced person's followers.
  Edited<IdMap, FollowerMarks> reloyalty{revision_};

  /// Writes `id`'s entry in one of the mirrors, `relove` or `reloyalty`. The mirrors of the dead are kept without an
  /// index, being seldom read, and such a write leaves them so.
  template <class Marks>
  void set_mirror_entry(Edited<IdMap, Marks> person::*mirror, int id, int value) {
    Edited<IdMap, Marks>& map = this->*mirror;
    if (live_) {
      map.set(id, value);
    } else {
      map.set_seldom_read(id, value);
    }
  }

  /// Loyalty toward `id0` as shown: -100..100, and up to 130 toward the ruler.
  int getloyalty(int id0) const;
  /// The same capped at 100, for display.
  int getshowloyalty(int id0) const;
  /// Sets the shown loyalty. `oncreat`: no notice. `canheat`: a drop may go below -30.
  void setloyalty(int id0, int value, bool oncreat = false, bool canheat = true);
  /// Changes this person's loyalty alone.
  void addlo0(int id0, int add, bool canheat = true);
  /// Changes loyalty and spreads the change to kin. `istemp` only sums it into `temployalty`.
  void addlo(int id0, int add, bool istemp = false, bool canheat = true);
  /// `addlo` of a lasting change, for a caller that has looked up the entry toward `id0` as `stored` (null when there
  /// is none), with no change to this person's loyalties since: it is not looked up again.
  void addlo_found(int id0, int add, const int* stored, bool canheat = true);
  /// Changes loyalty toward the parents of `id0`, and by a share toward their kin.
  void addfamilo(int id0, int add);
  /// Becomes the recorded child of `faid` and takes on that parent's circle of loyalties.
  void setfalo(int faid);
  /// The loyalty of this person's family toward `pid`, -999 when there is nobody to ask.
  int getfalo(int pid) const;
  /// A random living enemy, or -1.
  int geten() const;
  /// The ruler's daughter whom this person backs, or -1.
  int supportp() const;

  // ---- Family (family.cpp)

  /// All recorded children of both parents, this person included, without the ruler.
  IdSet getbros() const;
  /// Living unmarried siblings and cousins and this person; with `withpos` only at this place.
  IdSet getbroswithfami(bool withpos) const;
  /// This person, parents with their parents and mentors, mentor, children, pupils; may hold -1.
  IdList getsfami() const;
  /// `getsfami` written into `circle`, which is emptied first: a caller that keeps the list keeps its block.
  void gather_near_family(IdList& circle) const;
  /// Living unattached siblings and cousins of this sex and place, within five years of age.
  IdList getsisterswithage() const;
  /// `getsisterswithage` written into `peers`, which is emptied first.
  void gather_peers_of_age(IdList& peers) const;
  /// Birth father and birth mother.
  int getfa() const;
  int getmo() const;
  /// The birth parent where that is known to differ, else the recorded one.
  int getfa1() const;
  int getmo1() const;
  /// The parent whose family line this person follows.
  int getfamifa() const;
  /// Number of living recorded children.
  int livecdsnum() const;

  // ---- Kinship and short questions (kinship.cpp)

  /// Kinship code of `id0` as this person's sibling or cousin.
  int resisterrela(int id0) const;
  /// Kinship code of the first close relative under investigation (`h`: for a grave matter), or -1.
  int checkfamionls(bool h) const;
  /// That relative's id, or -1.
  int checkfamionlsid(bool h) const;
  /// Is older than `id0`; true on a full tie.
  bool isoldthan(int id0) const;
  /// Has a living spouse; with `withpre` a living betrothed counts too.
  bool ismarried(bool withpre) const;
  /// Is free to be betrothed. A minor never is, whatever `withage` says.
  bool canmarry(bool withage = true) const;
  /// May elope with `id0`.
  bool checkcanelop(int id0) const;
  /// A grandchild of the ruler.
  bool isgson() const;
  /// A great-grandchild of the ruler.
  bool isggson() const;
  /// A companion of one of the ruler's children or of a Prince.
  bool isfr() const;
  /// A punishment that falls on an offender's kin may reach this person.
  bool canfami3() const;
  /// Holds a rebel rank.
  bool isrebel() const;
  /// Is household staff.
  bool isjian() const;
  /// Belongs to the inner palace.
  bool ishougong() const;
  /// Is at place `tpos`; a frontier army and the kingdom it faces count as one place.
  bool pose0(int tpos) const;
  /// Is at the place of `p0`, in the same sense.
  bool pose(const person& p0) const;
  /// May be moved to another place; with `tofori`, to a foreign kingdom.
  bool canmove(bool tofori = false) const;
  /// May join a rebellion.
  bool canrebel() const;

  // ---- Mentors, companions, employers and names (household.cpp)

  /// Replaces the mentor; -1 only dismisses a living one.
  void setma(int maid);
  /// Puts `id0` (-1 nobody) into companion slot `type`, 0 or 1.
  void setfr(int type, int id0);
  /// Drops companions that are not allowed.
  void clearfr();
  /// Enters the service of `id0`.
  void setmaster(int id0);
  /// Leaves the employer's service.
  void dmaster();
  /// Takes the surname, province and place of `pid`, as do the descendants who bore the old name.
  void changelastname(int pid);
  void changelastname0(int pnamel, bool pnamels, int pprov, int ppos);

  // ---- One month of this person's life (month/)

  void addday();

  // ---- Marriage, birth, identity, death and patronage (life/)

  /// 1 when this person refuses to marry `id0` at the ruler's order, else 0.
  int checkrefusemarryorder(int id0);
  /// Break a betrothal, or end a marriage; 1 when there was one with a living partner, else 0.
  int breakpremarry(bool canregret);
  int breakmarry(bool canregret);
  /// The partner learns of this person's affair with `id0` (-1 when no lover is named).
  void cheat(int type, int id0);
  /// This child tells one parent of the other's affair with `id0`.
  void cheat0(int id0);
  /// Chance that this person conceives by `partner`; below zero unless both are adults.
  float pregran(const person& partner) const;
  /// Ends a pregnancy without a birth; 1 when the bearer died of it, else 0.
  int dispreg(bool withlog);
  /// Delivers at term (`dsex` -1: either sex); the child recorded under the bearer, or -1.
  int birth0(int dsex);
  /// Bears one child; its id, or -1. `outb` makes every announcement public.
  int birth(bool outb, int dsex);
  /// Closes the delivery of `pc`; `isdead` when the bearer dies in it.
  void birthend(bool isdead, person& pc);
  /// Copies this whole record onto `p0`.
  void copyto(person& p0, bool withlog);
  /// Loses all memory, and gets it back from the backup copy.
  void lostmemory();
  void recovermemory();
  /// A lost person and the new identity become one again; `rememory` merges their feelings.
  void setreturn(int id0, bool rememory);
  /// The impostor `id0` takes over this identity.
  void setfake(int id0);
  /// Dies. With `changejob` a foreign ruler is succeeded at once.
  void dead(int reason, bool changejob = true);
  /// Mourns `tid`, who was this person's `rela` (a kinship code).
  void deadhis(int rela, int tid);
  /// Chance of dying in one month.
  float deathrate() const;
  /// Goes over to patron `id0`, or feigns it; `c0`, `c1` and `c2` tell why.
  void reben(int id0, int c0, int c1 = 0, int c2 = 0);
  void refakeben(int id0, int c0, int c1 = 0, int c2 = 0);
  /// Tries to win over the family of `id0`; false when nobody could be approached.
  bool fawn(int id0);
  /// Ties this person's household with `id0`.
  void famiban(int id0, bool withlog);

  // ---- Punishment (court/petitions/)

  /// Suffers punishment `num` at the hands of `npcid` (-1 the ruler); `temppos` is a place of exile.
  void punish(int num, int npcid, int temppos);

  // ---- The stored form (person_json.cpp)

  using IntSlots = std::array<int, 52>;
  using BoolSlots = std::array<bool, 6>;
  /// All stored numbers and truth values in slot order. Writing them runs no setter's rule; it tells the persons what
  /// they now say of liveness, leaving and rank, as `Persons::add` and `copyto` do.
  IntSlots ni() const;
  BoolSlots nb() const;
  void setni(const IntSlots& values);
  void setnb(const BoolSlots& values);
  /// Changes whenever the containers of the stored form change; plain fields are compared through `ni` and `nb`.
  std::uint64_t edits() const { return revision_; }
  /// The record as one JSON text, without its history.
  std::string save() const;
  /// Appends that text to `out`, whose room the caller may have made beforehand.
  void save(std::string& out) const;
  /// The length of that text, and how many of its bytes are quotes.
  struct TextLength {
    std::size_t bytes = 0;
    std::size_t quotes = 0;
    /// As a quoted JSON string: each quote escaped, and a quote at each end.
    std::size_t quoted() const { return bytes + quotes + 2; }
  };
  TextLength saved_length() const;
  /// That text as a quoted JSON string, into `room`, which holds exactly `length.quoted()` bytes, as
  /// `saved_length` measured it: so many records may be written straight into one list. Throws when the text is not
  /// that long, which a change to the record since it was measured would make it.
  void save_quoted(char* room, const TextLength& length) const;
  /// Reads such a text; slots that an older version lacked keep their defaults. Throws on bad JSON.
  static person load(std::string_view json);
  /// Such a text read, but not yet a person. Reading one touches nothing shared, so records may be read on helper
  /// threads; the game's thread then makes each a person (`load`), whose containers take their stamps there, in the
  /// order in which the records are made, as if each had been loaded from its text at that moment.
  struct Parsed {
    Record ints;
    std::vector<bool> bools;
    IdSet flags, tags, didwife;
    IdList didsave;
    IdSet cds, cds0, apps, employee;
    bool has_feelings = false;  ///< the four maps below are stored
    IdMap loyalty, reloyalty, love, relove;
  };
  static Parsed parse(std::string_view json);
  static person load(Parsed parsed);

 private:
  /// Writes the stored form, member by member, to `out`: a text, or the count of one.
  template <class Out>
  void write_stored(Out& out) const;
  static float from_hundredths(int stored) { return static_cast<float>(stored) / 100.0f; }
  /// Tells the index of the living that liveness, leaving, the rank or a flag of presence may have changed.
  void presence_changed() const;
  template <class T>
  void store(T& field, T value) {
    field = value;
    oc = true;
  }

  /// A stored int: a plain field, or a link of the circle, written as such.
  struct IntSlot {
    int person::*plain = nullptr;
    CircleField person::*circle = nullptr;
    WeddingWait person::*wait = nullptr;
    PlaceInt person::*place = nullptr;
    constexpr IntSlot(int person::*field) : plain(field) {}           // NOLINT(google-explicit-constructor)
    constexpr IntSlot(CircleField person::*field) : circle(field) {}  // NOLINT(google-explicit-constructor)
    constexpr IntSlot(WeddingWait person::*field) : wait(field) {}    // NOLINT(google-explicit-constructor)
    constexpr IntSlot(PlaceInt person::*field) : place(field) {}      // NOLINT(google-explicit-constructor)
    int read(const person& p) const {
      return plain ? p.*plain : circle ? (p.*circle).value() : wait ? (p.*wait).value() : (p.*place).value();
    }
    void write(person& p, int value) const {
      if (plain) {
        p.*plain = value;
      } else if (circle) {
        p.*circle = value;
      } else if (wait) {
        p.*wait = value;
      } else {
        p.*place = value;
      }
    }
  };
  static const std::array<IntSlot, 52> int_slots_;
  static const std::array<bool person::*, 6> bool_slots_;

  /// Slots written by a newer version, handed on as they came.
  Record newer_ints_;
  std::vector<bool> newer_bools_;
};

/// Love, betrothal, marriage, consort ranks, nights and conception are for adults on both sides.
inline constexpr int AdultAge = 18;
inline bool is_adult(const person& p) { return p.age() >= AdultAge; }
/// False for an id that names nobody.
bool is_adult(int id);
/// Takes persons or ids.
template <class A, class B>
bool both_adult(const A& a, const B& b) {
  return is_adult(a) && is_adult(b);
}

/// `resetbahu` for each of `ids` in turn, adding the overbearing to `found`. Meanwhile nobody's post, rank, grade,
/// prestige or presence may change, so each follower's share is read once.
void resetbahus(const IdList& ids, IdSet& found);

/// While one stands, whether two persons are too close in kin to love is worked out once for the pair, whichever of
/// them asks, and kept until the outermost one ends. For the few steps of one meeting, in which nobody is born, weds,
/// takes another name or comes to the throne, so that no family changes.
class KinshipKept {
 public:
  KinshipKept();
  ~KinshipKept();
  KinshipKept(const KinshipKept&) = delete;
  KinshipKept& operator=(const KinshipKept&) = delete;
};

/// A title and an id, the two numbers by which most entries name a person. Spliced into a record where it is built,
/// with no block of its own; it becomes a `Record` where one is kept.
struct Titled {
  static constexpr std::size_t length = 2;
  std::array<int, length> numbers;

  const int* begin() const { return numbers.data(); }
  const int* end() const { return numbers.data() + numbers.size(); }
  operator Record() const { return {numbers[0], numbers[1]}; }  // NOLINT(google-explicit-constructor): it is one
};

/// The present title and the id of a person, as one argument of a history entry.
inline Titled titled(const person& p) { return {{p.rejobint(), p.id}}; }
Titled titled(int id);
