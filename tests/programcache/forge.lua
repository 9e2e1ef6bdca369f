-- Rewrites the program file named by FW_PROGRAM_FILE so that every check of the game's own passes
-- (same driver, same sources, a binary hash that matches) but the binary is not the driver's:
-- the driver itself must refuse it, and the game build the program from source.
local path = assert(os.getenv("FW_PROGRAM_FILE"), "FW_PROGRAM_FILE names the file to rewrite")
local f = assert(io.open(path, "rb"))
local file = f:read("a")
f:close()
check(file:sub(1, 8) == "FWGLPRG1", "a program file")
local driverLength = string.unpack("<I4", file, 9)
local at = 13 + driverLength
local length = string.unpack("<I4", file, at + 12)
local payloadAt = at + 24
local bytes = {}
for i = payloadAt, payloadAt + length - 1 do bytes[#bytes + 1] = string.char(file:byte(i) ~ 0x5a) end
local payload = table.concat(bytes)
local h = 0xcbf29ce484222325  -- FNV-1a 64; Lua's integers wrap as the game's do
for i = 1, #payload do h = (h ~ payload:byte(i)) * 0x100000001b3 end
local out = file:sub(1, at + 15) .. string.pack("<i8", h) .. payload
check(#out == #file, "same length")
f = assert(io.open(path, "wb"))
f:write(out)
f:close()
