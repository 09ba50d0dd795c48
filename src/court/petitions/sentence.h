// The ruler's sentence on somebody found guilty. An offence has the layout of a case (`Case::`), with the kind of its
// event, `Event::AccusationProved` to `Event::DisputeProvedByConsort`, in the place of the months. Its accuser may be -1.
#pragma once

#include "core/record.h"

/// It is of a known kind, and its offender is alive and its victim known.
bool awaits_sentence(const Record& offence);

/// `Petition::Accusation` or `Petition::Dispute`.
int category_of_offence(const Record& offence);

/// The `Punishment::` kinds that fit the offender and the offence, the pardon first.
List<int> fitting_punishments(const Record& offence);

/// The child who was passed off as the clan's and leaves it with any punishment of the offender, or -1.
int false_child_of(const Record& offence);

/// Records the sentence, lets everyone concerned feel it, and carries it out.
void pass_sentence(const Record& offence, int punishment);
