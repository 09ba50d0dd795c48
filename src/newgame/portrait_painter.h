// Turns the layers of a portrait into pixels.
#pragma once

#include <cstddef>

#include "newgame/portrait_layers.h"
#include "platform/picture.h"

/// A square picture on a transparent ground. Sprites and recent portraits are cached.
Picture paint_portrait(const PortraitLayers& layers, int size);

/// Draws on other threads the sprites of a portrait that are not cached yet, so that painting it later is quick.
/// Does nothing where pictures are not drawn ahead of need.
void prepare_portrait(const PortraitLayers& layers, int size);

/// Whether another thread is still drawing one of its sprites, so that painting it now would wait.
bool portrait_on_its_way(const PortraitLayers& layers, int size);

/// What the cached sprites take, in bytes.
std::size_t portrait_parts_bytes();
/// What the portraits painted last take, in bytes.
std::size_t painted_portraits_bytes();
/// The memory past which the sprites used least recently are dropped from the cache, to be drawn again when needed.
/// Gives back the budget it replaces.
std::size_t set_portrait_parts_budget(std::size_t bytes);

/// Frees the cached portraits.
void forget_painted_portraits();
