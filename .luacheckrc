std = "luajit"
max_line_length = 120
self = false

-- What the host calls.
globals = { "main", "OnApplicationPause", "resmng" }
read_globals = { string = { other_fields = true } }

-- Bound classes, engine functions and build flags are globals that start with a capital, or with "_" and one.
ignore = { "113/_?[A-Z].*" }

-- The comparison programs of the bench run in another host, which offers the one global `love`.
files["bench/love"] = { globals = { "love" } }
