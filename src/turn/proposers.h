// How officials are canvassed for proposals, and the matters that they are canvassed on.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "core/record.h"

class person;

namespace turn {

/// A proposal of this kind is pending; with a subject, one about that subject.
bool is_pending(int kind, std::optional<int> subject = std::nullopt);
bool has_proposal_pending(int id);
/// Takes out of `ids` everyone who has a proposal pending.
void dismiss_busy_from(IdList& ids);
/// The year's income less its expenses.
int yearly_surplus();

/// The officials who may be asked about a family of matters, in the order in which they are asked.
class Proposers {
 public:
  explicit Proposers(IdList ids) : ids_(std::move(ids)) {}
  /// The high officials of a ministry, then those of the central government.
  static Proposers of_department(int department);

  /// Sends away those who have a proposal pending.
  void dismiss_busy();
  /// Does that, and tells whether the matter is still free to be raised.
  bool may_raise(int kind, std::optional<int> subject = std::nullopt);

  /// Asks each in turn, with the chance that `odds` gives, until one files the proposal; true when one did.
  bool canvass(const Record& content, int months, const std::function<float(const person&)>& odds) const;
  /// The same among those whose loyalty toward `patron` is at least `least`.
  bool canvass_loyal(const Record& content, int months, int patron, int least, float odds) const;

  const IdList& ids() const { return ids_; }

 private:
  IdList ids_;
};

void governors_propose();    ///< relief, dikes and canals
void diplomats_propose();    ///< missions, and the kingdoms' envoys with their offers
void strategists_propose();  ///< raising troops, disbanding them, and war
void propose_heirs();
void propose_first_consorts();

}  // namespace turn

namespace root {

/// 1 when the governor of a province is disloyal enough to ask for relief that it does not need.
int checkprovt0(int province);
/// Brings an envoy of kingdom `k` to the capital for six months; his id.
int getenvoy(int k);

}  // namespace root
