#pragma once

namespace root {

/// Choose the shown person's mentor, companions and spouse.
void infoact8();
void infoact9();
void infoact11();

}  // namespace root
