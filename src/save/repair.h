#pragma once

namespace save {

/// Mends freshly loaded persons: ties to nobody, grades that differ from the post's, second loves, and heirs of a
/// former ruler.
void repair_persons();

}  // namespace save
