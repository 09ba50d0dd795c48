// The constant tables of the rules. Those of posts are in posts.h, those of portraits in face_tables.h.
#pragma once

#include <array>
#include <cstdint>

#include "core/list.h"
#include "state/codes/rank.h"

namespace dns {

inline constexpr int infonum = 50;      ///< history rows made at a time
inline constexpr int peoplemax = 1500;  ///< with this many alive, nobody conceives and no staff is hired
inline constexpr float scost = 10.0f;   ///< base cost of a soldier
inline constexpr int tagnum = 21;       ///< tags shown to the player

// By grade, 0 to 9.
extern const List<int> joblmoney;  ///< the fine
extern const List<int> joblstate;  ///< weight of a grade held without a post
extern const List<int> joblfeel;   ///< loyalty won by gaining such a grade

// Ranks.
extern const List<int> wifepjob;            ///< the ruler's consorts
/// The ranks of the inner palace, in the order of `hougongpjob`, which is made of them.
inline constexpr std::array<int, 9> inner_palace_ranks{
    Rank::FirstConsort, Rank::NobleConsort, Rank::PureConsort,    Rank::VirtuousConsort, Rank::WorthyConsort,
    Rank::Attendant,    Rank::Dowager,      Rank::DowagerConsort, Rank::LesserConsort};
extern const List<int> hougongpjob;  ///< the inner palace
/// Whether `hougongpjob` holds the rank, as a bit of a constant by rank: rules ask it thousands of times a month, of
/// most of the living.
inline bool in_hougong(int rank) {
  constexpr std::uint64_t by_rank = [] {
    std::uint64_t bits = 0;
    for (const int held : inner_palace_ranks) {
      if (held < 0 || held >= 64) throw "a rank of the inner palace beyond the bits of one word";
      bits |= std::uint64_t{1} << held;
    }
    return bits;
  }();
  return static_cast<unsigned>(rank) < 64 && ((by_rank >> static_cast<unsigned>(rank)) & 1) != 0;
}
extern const List<int> zongshipjob;         ///< the ruler's clan
extern const List<int> zongshipjob1;        ///< those of the clan whom the archive lists
extern const List<int> hougongzongshipjob;  ///< the great of palace and clan, whose illness and death are news
extern const List<int> apply2pjob;          ///< those who may ask to hold a party
extern const List<int> marrypjob0;          ///< ranks whose holder's spouse...
extern const List<int> marrypjob1;          ///< ...takes the rank at the same index here
extern const List<int> pjobcost;            ///< yearly cost, by rank 0 to 19

// Posts.
extern const List<int> gover;          ///< the council
extern const List<int> gover1;         ///< the council without the heir
extern const List<int> minister;       ///< heads of departments, governors and commanders
extern const List<int> minister1;      ///< those and the heir: posts that only the ruler fills
extern const List<int> localminister;  ///< governors and commanders

// By punishment.
extern const List<int> punishlo;   ///< change in the punished person's loyalty to the punisher
extern const List<int> punishlo0;  ///< change in the accuser's loyalty to the ruler

// Cases.
extern const List<List<int>> casetime;  ///< months of investigation: [0] by accusation, [1] by dispute
extern const List<int> hls;             ///< grave accusations
extern const List<int> hls1;            ///< grave disputes
extern const List<int> lls;             ///< accusations that a censor may bring
extern const List<int> pls;             ///< accusations that the court's intrigues may bring

// By noble clan.
extern const List<int> shijianamel;  ///< its surname
extern const List<int> shijiaprov;   ///< its home province

extern const List<float> tag_r;  ///< by tag: the chance of being born with it
extern const List<int> partybg;  ///< backdrop by kind of party
extern const List<int> movebg;   ///< backdrop by place in the palace
extern const List<int> shop;     ///< price by shop item

// Proposals, by kind: cost (yearly for kinds 0 and 3), `cost1` the yearly upkeep, `time` the months of work.
inline constexpr int pro0cost = 10'000;
inline constexpr int pro3cost = 40'000;
inline constexpr int pro6cost = 1'000'000, pro6time = 12;
inline constexpr int pro7cost = 700'000, pro7time = 7;
inline constexpr int pro9cost = 1'000'000, pro9cost1 = 10'000, pro9time = 12;
inline constexpr int pro10cost = 100'000;
inline constexpr int pro13cost = 200'000, pro13time = 5;
inline constexpr int pro14cost = 100'000, pro14time = 5;
inline constexpr int pro15cost = 100'000, pro15time = 5;
inline constexpr int pro16cost = 10'000, pro16time = 5;
inline constexpr int pro17cost = 300'000, pro17time = 12;
inline constexpr int pro18cost = 200'000, pro18time = 6;
inline constexpr int pro19cost = 100'000, pro19time = 36;
inline constexpr int pro20cost = 150'000, pro20cost1 = 4'000, pro20time = 6;
inline constexpr int pro24cost = 1'000'000;

}  // namespace dns
