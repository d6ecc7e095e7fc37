return { title = "Ringside" }
