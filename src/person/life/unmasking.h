#pragma once

class person;

namespace dns {

/// Settles an identity once its impostor is found out.
void replacefake(person& p0, person& pfake, person& pnow);

}  // namespace dns
