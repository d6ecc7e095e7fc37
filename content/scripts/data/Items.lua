-- What the hero can wear. `part` is the avatar part that shows it, and `color` its tint in the bag.
return {
    { id = 1, slot = "weapon", name = "Squire's Sword", attack = 10, color = "#cfd8e8", part = "Sword" },
    { id = 2, slot = "weapon", name = "Bell Hammer", attack = 14, color = "#ffc247", part = "Hammer" },
    { id = 3, slot = "weapon", name = "Tide Glaive", attack = 12, color = "#2fd6c3", part = "Glaive" },
    { id = 4, slot = "armor", name = "Sparring Mail", health = 100, color = "#2fd6c3", part = "Mail" },
    { id = 5, slot = "armor", name = "Champion's Plate", health = 140, color = "#ffc247", part = "Plate" },
    { id = 6, slot = "armor", name = "Dusk Harness", health = 120, color = "#9b7bff", part = "Harness" },
}
