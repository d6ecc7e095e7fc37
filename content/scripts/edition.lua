-- update/scripts has another, which takes this one's place once the patch is installed.
return { greeting = "Welcome to the ring." }
