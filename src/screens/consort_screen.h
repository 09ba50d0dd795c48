#pragma once

namespace root {

/// Asks the person on the person screen to become a consort of rank `type`, and tells the answer.
void takewifeinfoact(int type);

}  // namespace root
