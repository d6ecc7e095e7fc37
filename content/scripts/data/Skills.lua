-- The hero's skills. Left to himself he uses each as soon as it is of use; `cooldown` is in seconds.
return {
    { id = 1, name = "Bolt", cooldown = 4 },
    { id = 2, name = "Lance", cooldown = 7 },
    { id = 3, name = "Rush", cooldown = 6 },
}
