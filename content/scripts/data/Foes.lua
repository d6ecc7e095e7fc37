-- Who comes at the hero; a gate's `groups` are indices into this list. A foe goes through its `moves`, which are
-- animator states, in turn, from `reach` away and with `rest` seconds between them.
return {
    {
        name = "Imp", parts = { "Figures/Foes/Imp", "Figures/Foes/Club" }, size = 0.9,
        health = 27, attack = 4, speed = 3, reach = 1.6, rest = 0.6, moves = { "Swing" },
    },
    {
        name = "Hexer", parts = { "Figures/Foes/Hexer", "Figures/Foes/Staff" }, size = 1,
        health = 20, attack = 5, speed = 2, reach = 6, rest = 1.2, moves = { "Cast" },
    },
    {
        name = "Ogre", parts = { "Figures/Foes/Ogre" }, size = 1.45, isUnshakable = true,
        health = 72, attack = 8, speed = 2.4, reach = 1.6, rest = 0.4, moves = { "Grab", "Swing", "Swing" },
    },
}
