#pragma once
// Registers every component type that scene data may name.
namespace quimbly {

void registerComponents();

}  // namespace quimbly
