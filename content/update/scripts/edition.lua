return { title = "Ringside: Night Fights" }
