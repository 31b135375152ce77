; idlelyr.asm: IDLELYR.COM, a test-only resident layer installed after the monitor, as
; a pop-up program is, that stands in for what DOSBox does not do at a console read: at
; function 08h it sets the InDOS byte to 1, as DOS has it during the read, raises
; INT 28h as DOS does while it waits for the key, and sets the byte back before passing
; the read on. Its own INT 28h handler, which runs before the monitor's, calls DOS at
; that time as a pop-up program does: CALLS times it duplicates handle 2 and closes the
; copy, through INT 21h and so through the monitor, with DOS busy.
        cpu 8086
        org 100h

CALLS           equ 12

        jmp main
old_int21       dd 0
old_int28       dd 0
indos           dd 0

hook:
        cmp ah, 08h
        jne .pass
        push bx
        push es
        les bx, [cs:indos]
        inc byte [es:bx]
        int 28h
        dec byte [es:bx]
        pop es
        pop bx
.pass:
        jmp far [cs:old_int21]

idle:
        push ax
        push bx
        push cx
        mov cx, CALLS
.call:
        mov ah, 45h
        mov bx, 2
        int 21h
        jc .next
        mov bx, ax
        mov ah, 3Eh
        int 21h
.next:
        loop .call
        pop cx
        pop bx
        pop ax
        jmp far [cs:old_int28]
resident_end:

main:
        mov ah, 34h
        int 21h
        mov [indos], bx
        mov [indos + 2], es
        mov ax, 3528h
        int 21h
        mov [old_int28], bx
        mov [old_int28 + 2], es
        mov ax, 2528h
        mov dx, idle
        int 21h
        mov ax, 3521h
        int 21h
        mov [old_int21], bx
        mov [old_int21 + 2], es
        mov ax, 2521h
        mov dx, hook
        int 21h
        mov dx, (resident_end - $$ + 100h + 15) / 16
        mov ax, 3100h
        int 21h
