// The panel "gov": the proposals that wait for the ruler.
#pragma once

#include "platform/scene.h"
#include "state/proposal.h"

namespace root {

/// Opens the proposals, or the debate in progress.
void showgov();
/// Opens one proposal, to be refused or taken to the council.
void showprod(int id);

}  // namespace root

/// Fills the block that the list's detail and the debate share: proposer, time left, heading and description.
void describe_proposal(Node detail, const pro& p);
