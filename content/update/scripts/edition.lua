return { greeting = "Welcome to Night Fights, fresh from the update server." }
