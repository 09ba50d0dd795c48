#pragma once

#include "core/record.h"

namespace dns {

/// Refuses, accepts or hands on an accusation.
void refuseapply0(Record content);
void acceptapply0(Record content);
void npcapply0(Record content);
/// Refuses, accepts or hands on a dispute.
void refuseapply1(Record content);
void acceptapply1(Record content);
void npcapply1(Record content);

}  // namespace dns
